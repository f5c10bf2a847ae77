/*
 * Shows one catalogue picture at a time, framed inside the page or alone on a black screen, and
 * moves between pictures. openAt and showFramed load a picture, set menu level 2 so the lists stop
 * answering, and draw it; page steps through pictures by finding the current path there; scrollUp,
 * scrollDown and toggleFullScreen change scroll or fullScreen and call redraw. ZorGallery owns
 * picture, a display-format surface that replacePicture frees whenever it swaps it.
 * collectPictures must have filled pictures before paging can find anything.
 */
#include "viewer/gallery.h"

#include <vector>

#include "app/app.h"
#include "catalogue/layout.h"
#include "catalogue/magazine.h"
#include "ui/buttons.h"
#include "ui/menu.h"
#include "ui/regions.h"
#include "ui/screen.h"

using namespace gallerylayout;

Uint32 slideNextTick = 0;

namespace {

constexpr int kScreenWidth = screenlayout::kWidth, kScreenHeight = screenlayout::kHeight;

ZorScreen* screen() { return ZorApp::instance().screen; }

void setLevel(int level) {
  if (ZorMenu* menu = ZorApp::instance().menu) menu->level = level;
}

int menuLevel() {
  const ZorMenu* menu = ZorApp::instance().menu;
  // -1 without a menu, so every check for level 2 fails.
  return menu ? menu->level : -1;
}

// The INFO picture is shown without the paging arrows.
bool showsInfo() {
  const ZorMenu* menu = ZorApp::instance().menu;
  return menu && menu->section == kSectionInfo;
}

void drawPagingArrows(bool fullScreen) {
  ZorButtons* buttons = ZorApp::instance().buttons;
  if (!buttons || showsInfo()) return;
  buttons->drawLeftArrow(fullScreen);
  buttons->drawRightArrow(fullScreen);
}

// Draws the strip (presenting unless `noPresent`); false when there is no strip to draw.
bool layoutStrip(bool noPresent) {
  ZorMagazine* magazine = ZorApp::instance().magazine;
  return magazine && magazine->layoutStrip(noPresent);
}

// The picture at `file` as SDL_image decodes it; only regular files are opened, so a named
// pipe among the works cannot stall the viewer.
SDL_Surface* loadPicture(const std::string& file) {
  std::vector<Uint32> memory;
  return loadPictureFile(file, memory);
}

// Loads `file` and converts it to the display format; null when either step fails.
SDL_Surface* loadConverted(const std::string& file) {
  SDL_Surface* loaded = loadPicture(file);
  if (!loaded) return nullptr;
  SDL_Surface* converted = SDL_DisplayFormat(loaded);
  SDL_FreeSurface(loaded);
  return converted;
}

// Up to 652 wide is centred on x 516, so 400 wide starts at 316; wider starts at 195 and the
// 637-wide frame cuts it.
int framedX(int width) { return width <= kCentreMaxWidth ? kCentreX - width / 2 : kFrameX; }
int framedY(int height) { return height <= kCentreMaxHeight ? kCentreY - height / 2 : kFrameY; }
// Narrower than the screen is centred, so 800 wide starts at 112; 1024 or wider starts at 0 and is
// clipped on the right.
int fullX(int width) { return width < kScreenWidth ? kScreenWidth / 2 - width / 2 : 0; }
int fullY(int height) { return height < kScreenHeight ? kScreenHeight / 2 - height / 2 : 0; }

// Slide-in pacing: every second step waits until 30 ms after the step before it.
void waitForNextFrame() {
  const Uint32 now = SDL_GetTicks();
  // At t 1000 with no pending tick the deadline becomes 1030; a step at 1010 sleeps 20 ms and
  // leaves it, and the step after, at 1030, sets 1060.
  if (slideNextTick > now) {
    SDL_Delay(slideNextTick - now);
  } else {
    slideNextTick = now + kFrameMs;
  }
}

void blackOut() { SDL_FillRect(screen()->surface, nullptr, 0); }

}  // namespace

bool ZorGallery::collectPictures() {
  const ZorFile* catalogue = ZorApp::instance().catalogue;
  if (!catalogue) return false;
  for (const ZorArtEntry& entry : catalogue->artEntries) {
    // Appends without emptying the list first; MUSIC works and entries without a path are left
    // out, the rest keep catalogue order.
    if (entry.section != layout::kMusicSection && !entry.path.empty()) pictures.push_back(entry);
  }
  return true;
}

bool ZorGallery::openAt(int x, int y) {
  if (open) return false;
  // Because path already holds the new picture when showFramed runs, opening from the list never
  // slides in; only paging does.
  path = RegionRegistry::instance().artistArtAt(x, y);
  if (path.empty()) return false;
  const ZorMenu* menu = ZorApp::instance().menu;
  if (menu && menu->section == kSectionMusic) return false;
  return showFramed(path);
}

bool ZorGallery::page(int x, int y) {
  if (!open) return false;
  const int id = RegionRegistry::instance().scrollButtonAt(x, y);
  if (id == -1) return false;
  std::size_t index = 0;
  while (index < pictures.size() && pictures[index].path != path) ++index;
  if (index == pictures.size()) return false;

  std::size_t target = 0;
  if (id == kArrowLeft) {
    if (index == 0) return false;
    target = index - 1;
  } else if (id == kArrowRight) {
    // index is below size here, so size - 1 cannot wrap; the last picture refuses the right arrow.
    if (index + 1 > pictures.size() - 1) return false;
    target = index + 1;
  } else {
    return false;
  }
  // A target that is no picture leaves the old one on screen; the click is taken all the same.
  const std::string next = pictures[target].path;
  if (fullScreen) {
    showFullScreen(next);
  } else {
    showFramed(next);
  }
  return true;
}

void ZorGallery::replacePicture(SDL_Surface* converted) {
  // Takes ownership of converted, null included.
  if (picture) SDL_FreeSurface(picture);
  picture = converted;
}

bool ZorGallery::showFramed(const std::string& newPath) {
  // The new picture slides in over the old one first; slideIn loads it once and the lines below
  // load it again.
  if (newPath != path && picture) slideIn(newPath);
  path = newPath;
  SDL_Surface* loaded = loadPicture(path);
  if (!loaded) {
    open = false;
    return false;
  }
  fullScreen = false;
  // Item regions are dropped while the picture covers the list, so clicks there reach no work.
  RegionRegistry::instance().clearArtistArtRegions();
  setLevel(2);
  ZorScreen* view = screen();
  blitAt(0, 0, view->background, view->surface);
  replacePicture(SDL_DisplayFormat(loaded));
  SDL_FreeSurface(loaded);
  if (!picture) {
    open = false;
    return false;
  }
  frameX = framedX(picture->w);
  frameY = framedY(picture->h);
  blitToScreen(picture, view, static_cast<Sint16>(frameX), static_cast<Sint16>(frameY), kFrameWidth,
               kFrameHeight, 0);
  drawPagingArrows(false);
  if (!layoutStrip(false)) presentScreen(view);
  scroll = 0;
  fullScreen = false;
  open = true;
  return true;
}

bool ZorGallery::showFullScreen(const std::string& newPath) {
  path = newPath;
  SDL_Surface* converted = loadConverted(path);
  if (!converted) {
    open = false;
    return false;
  }
  replacePicture(converted);
  scroll = 0;
  // The surface and path are already swapped when this refuses, so a later redraw shows the new
  // picture.
  if (menuLevel() != 2 || !open) return false;
  fullScreen = true;
  drawFullScreen();
  return true;
}

bool ZorGallery::slideIn(const std::string& newPath) {
  if (newPath == path || !picture) return false;
  SDL_Surface* loaded = loadPicture(newPath);
  if (!loaded) {
    open = false;
    return false;
  }
  setLevel(2);
  replacePicture(SDL_DisplayFormat(loaded));
  SDL_FreeSurface(loaded);
  if (!picture) return false;
  ZorScreen* view = screen();
  // Widths 0, 30, 60 and so on, stopping at the picture's width or past 652: a 200-wide picture
  // takes 7 steps up to 180, a 1000-wide one 22 steps up to 630. Each step is drawn at the frame
  // corner, presented and paced.
  for (int width = 0; width < picture->w && width <= kSlideMaxWidth; width += kSlideStep) {
    blitToScreen(picture, view, kFrameX, kFrameY, static_cast<Uint16>(width), kFrameHeight, 0);
    presentScreen(view);
    waitForNextFrame();
  }
  return true;
}

bool ZorGallery::scrollUp() {
  if (menuLevel() != 2 || !open || scroll - kScrollStep < 0) return false;
  scroll -= kScrollStep;
  redraw();
  return true;
}

bool ZorGallery::scrollDown() {
  if (menuLevel() != 2 || !open || !picture) return false;
  // Framed: step while rows of the picture remain below the frame, so its bottom can be reached.
  const bool allowed =
      fullScreen ? picture->h >= scroll + kScreenHeight : scroll + kFrameHeight < picture->h;
  if (!allowed) return false;
  scroll += kScrollStep;
  redraw();
  return true;
}

bool ZorGallery::toggleFullScreen(int x, int y) {
  if (menuLevel() != 2 || !open) return false;
  if (fullScreen) {
    fullScreen = false;
  } else if (kClickLeft <= x && x <= kClickRight && kClickTop <= y && y <= kClickBottom) {
    fullScreen = true;
  }
  redraw();
  return true;
}

bool ZorGallery::redraw() {
  if (!picture) return false;
  if (fullScreen) {
    drawFullScreen();
    return true;
  }
  ZorScreen* view = screen();
  frameX = framedX(picture->w);
  frameY = framedY(picture->h);
  blitAt(0, 0, view->background, view->surface);
  blitToScreen(picture, view, static_cast<Sint16>(frameX), static_cast<Sint16>(frameY), kFrameWidth,
               kFrameHeight, static_cast<Sint16>(scroll));
  drawPagingArrows(false);
  // The strip is drawn without presenting, so the whole page appears in the one flip below.
  layoutStrip(true);
  presentScreen(view);
  return true;
}

void ZorGallery::drawFullScreen() {
  ZorScreen* view = screen();
  blackOut();
  blitToScreen(picture, view, static_cast<Sint16>(fullX(picture->w)), static_cast<Sint16>(fullY(picture->h)),
               kScreenWidth, kScreenHeight, static_cast<Sint16>(scroll));
  drawPagingArrows(true);
  presentScreen(view);
}
