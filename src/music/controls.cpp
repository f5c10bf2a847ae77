/*
 * Turns clicks on the music panel into player actions and repaints whichever screen the menu is
 * on. Button and tune hits come from the region registry. A tune click plays the hit path only
 * while the menu shows the music section. Both drawing methods need the screen that init caches.
 */
#include "app/app.h"
#include "catalogue/magazine.h"
#include "music/music.h"
#include "ui/font.h"
#include "ui/menu.h"
#include "ui/regions.h"
#include "ui/screen.h"
#include "viewer/gallery.h"

namespace {

// These are the values the registry's button lookup is matched against; any other value falls to
// the default and the click is not handled.
enum MusicButton { kPrevious = 0, kPlay = 1, kPause = 2, kStop = 3, kNext = 4 };

}  // namespace

bool ZorMusic::clickButton(int x, int y) {
  switch (RegionRegistry::instance().musicButtonAt(x, y)) {
    case kPrevious: return previous();
    // Play, pause and stop count as handled even when nothing changes; previous and next report
    // whether another tune started.
    case kPlay: playOrResume(); return true;
    case kPause: togglePause(); return true;
    case kStop: stop(); return true;
    case kNext: return next();
    default: return false;
  }
}

bool ZorMusic::clickTune(int x, int y) {
  using namespace musiclayout;
  if (x < kClickLeft || x > kClickRight || y < kClickTop || y > kClickBottom) return false;
  clickedPath = RegionRegistry::instance().artistArtAt(x, y);
  if (clickedPath.empty() || !menu || menu->section != kSectionMusic) return false;
  play(clickedPath, false);
  return true;
}

bool ZorMusic::drawNowPlaying(bool quiet) {
  if (nowPlaying.empty() || !screen) return false;
  if (!quiet) {
    redrawCurrentScreen(menu);
    presentScreen(screen);
  }
  drawText(musiclayout::kNameX, musiclayout::kNameY, nowPlaying.c_str(), screen->smallFont, screen->surface);
  return true;
}

bool ZorMusic::redrawCurrentScreen(ZorMenu* currentMenu) {
  if (!currentMenu || !screen || currentMenu->level < 0) return false;
  ZorApp& app = ZorApp::instance();
  // Level 0 repaints the background and section list, 1 the background and item list, and 2 only
  // an open gallery. Deeper levels redraw nothing but still return true.
  switch (currentMenu->level) {
    case 0:
      blitAt(0, 0, screen->background, screen->surface);
      currentMenu->showSectionList(-1, -1, 0, true);
      break;
    case 1:
      blitAt(0, 0, screen->background, screen->surface);
      currentMenu->showItemList(-1, -1, 0, true);
      break;
    case 2:
      if (app.gallery && app.gallery->open) app.gallery->redraw();
      break;
    default:
      break;
  }
  const bool stripDrawn = app.magazine && app.magazine->layoutStrip(false);
  if (!stripDrawn) presentScreen(screen);
  return true;
}
