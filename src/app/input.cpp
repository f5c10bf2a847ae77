/*
 * Turns SDL events into viewer actions. The single ZorInput copies the gallery, magazine, music
 * and menu pointers from ZorApp on first use, so it must first be reached after start-up has set
 * them. Magazine and music may be null and are checked; gallery and menu are used directly. A
 * click runs through a fixed chain of handlers until one takes it, and the wheel tries the active
 * list, then the strip, then the picture.
 */
#include "app/input.h"

#include "app/app.h"
#include "catalogue/magazine.h"
#include "music/music.h"
#include "ui/menu.h"
#include "ui/regions.h"
#include "viewer/gallery.h"

using namespace inputlayout;

ZorInput& ZorInput::instance() {
  static ZorInput input(ZorApp::instance());
  return input;
}

ZorInput::ZorInput(const ZorApp& app)
    : gallery(app.gallery), magazine(app.magazine), music(app.music), menu(app.menu) {}

// Returns true for every event.
bool ZorInput::dispatch(SDL_Event event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      key(event.key.keysym.sym);
      break;
    case SDL_MOUSEBUTTONDOWN:
      button(event.button.button, event.button.x, event.button.y);
      break;
    case SDL_MOUSEMOTION:
      if (magazine) magazine->hover(event.motion.x, event.motion.y);
      break;
    default:
      break;
  }
  return true;
}

void ZorInput::key(SDLKey symbol) {
  switch (symbol) {
    case SDLK_p:
      if (music) music->play(music->currentPath, false);
      break;
    case SDLK_s:
      if (music) music->stop();
      break;
    case SDLK_UP:
      // The arrow keys act as if at the list band's corner; when no list scrolls, the picture
      // does.
      if (!menu->scrollActiveList(kListKeyX, kListKeyY, kArrowUp)) gallery->scrollUp();
      break;
    case SDLK_DOWN:
      if (!menu->scrollActiveList(kListKeyX, kListKeyY, kArrowDown)) gallery->scrollDown();
      break;
    case SDLK_LEFT:
      // Left and right move the strip only while no picture fills the screen.
      if (magazine && !gallery->fullScreen) magazine->scrollBack();
      break;
    case SDLK_RIGHT:
      if (magazine && !gallery->fullScreen) magazine->scrollForward();
      break;
    default:
      break;
  }
}

void ZorInput::button(Uint8 which, int x, int y) {
  switch (which) {
    case SDL_BUTTON_LEFT:
      click(x, y);
      break;
    case SDL_BUTTON_WHEELUP:
      wheelUp(x, y);
      break;
    case SDL_BUTTON_WHEELDOWN:
      wheelDown(x, y);
      break;
    default:  // middle and right do nothing
      break;
  }
}

bool ZorInput::inStripBand(int y) const { return magazine && y >= kStripBandTop && !gallery->fullScreen; }

// The click chain: each handler in turn until one takes the click.
bool ZorInput::click(int x, int y) {
  // The order settles overlapping areas: a spot claimed by an earlier handler never reaches a
  // later one.
  if (menu->showSectionList(x, y, 0, false)) return true;          // tabs, list arrows
  if (music && music->clickButton(x, y)) return true;              // music buttons
  if (gallery->page(x, y)) return true;                            // picture arrows
  if (gallery->openAt(x, y)) return true;                          // picture entry
  if (music && music->clickTune(x, y)) return true;                // tune entry
  if (menu->showItemList(x, y, 0, false)) return true;             // artist entry
  // Clicks below y 650 with x above 0 skip the full-screen toggle, for example (10, 700); at x 0 a
  // click there still reaches the toggle.
  const bool bottomBand = x > 0 && y > kToggleBandBottom;
  if (!bottomBand && gallery->toggleFullScreen(x, y)) return true;  // picture view
  if (magazine && magazine->click(x, y)) return true;              // thumbnail
  if (!inStripBand(y)) return false;
  switch (RegionRegistry::instance().previewScrollButtonAt(x, y)) {  // strip arrows
    case kStripBack: return magazine->scrollBack();
    case kStripForward: return magazine->scrollForward();
    default: return false;
  }
}

// The wheel scrolls the list showing; in the strip band the strip while it can move; else the picture.
bool ZorInput::wheelUp(int x, int y) {
  if (menu->scrollActiveList(x, y, kArrowUp)) return true;
  // When the strip cannot move back, wheel up falls through to the picture.
  if (inStripBand(y) && magazine->scrollBack()) return true;
  return gallery->scrollUp();
}

bool ZorInput::wheelDown(int x, int y) {
  if (menu->scrollActiveList(x, y, kArrowDown)) return true;
  if (inStripBand(y)) {
    // Over the back arrow, wheel down also moves the strip back.
    const bool onBackArrow = RegionRegistry::instance().previewScrollButtonAt(x, y) == kStripBack;
    if (onBackArrow ? magazine->scrollBack() : magazine->scrollForward()) return true;
  }
  return gallery->scrollDown();
}
