/*
 * Draws the four arrow pictures of the viewer and registers the screen areas that react to clicks
 * on them. The up and down pictures are loaded in the constructor and the left and right ones on
 * first draw; a draw call that cannot load its picture returns false. Every draw calls
 * refreshArrowRegions, which clears all scroll-button regions and registers one set for each
 * picture loaded so far. The constructor also registers the two strip arrows, sized from the up
 * picture.
 */
#include "ui/buttons.h"

#include <SDL/SDL_image.h>

#include "app/app.h"
#include "catalogue/layout.h"
#include "catalogue/paths.h"
#include "ui/regions.h"
#include "ui/screen.h"

using namespace buttonlayout;

namespace {
// Loads an arrow picture with its alpha; null when it cannot be loaded.
SDL_Surface* loadArrow(const char* relative) {
  SDL_Surface* loaded = IMG_Load(resolvePath(relative).c_str());
  if (!loaded) return nullptr;
  // Converts to the display format with alpha; the loaded surface is freed either way, and null is
  // returned if conversion fails.
  SDL_Surface* converted = SDL_DisplayFormatAlpha(loaded);
  SDL_FreeSurface(loaded);
  return converted;
}

bool ensureLoaded(SDL_Surface*& image, const char* relative) {
  // A failed load is retried on the next call.
  if (!image) image = loadArrow(relative);
  return image != nullptr;
}
}  // namespace

ZorButtons::ZorButtons() : screen(ZorApp::instance().screen) {
  upImage = loadArrow(layout::kButtonUp);
  downImage = loadArrow(layout::kButtonDown);
  // The strip arrows lie on their side: the up picture's size with width and height exchanged.
  // Without the up picture they keep a small default area so the background's arrows still work.
  const int across = upImage ? upImage->h : kStripArrowDefault;
  const int along = upImage ? upImage->w : kStripArrowDefault;
  RegionRegistry& registry = RegionRegistry::instance();
  // With no up picture both areas are 24 by 24: x 188 to 212 and y 719 to 743 for the back arrow.
  registry.addPreviewScrollButtonRegion(kStripBack, kStripBackX, kStripBackX + across, kStripBackY,
                                        kStripBackY + along);
  registry.addPreviewScrollButtonRegion(kStripForward, kStripForwardX, kStripForwardX + across, kStripForwardY,
                                        kStripForwardY + along);
}

bool ZorButtons::drawUpArrow() {
  if (!ensureLoaded(upImage, layout::kButtonUp)) return false;
  blitAt(kUpX, kUpY, upImage, screen->surface);
  refreshArrowRegions();
  return true;
}

bool ZorButtons::drawDownArrow() {
  if (!ensureLoaded(downImage, layout::kButtonDown)) return false;
  blitAt(kDownX, kDownY, downImage, screen->surface);
  refreshArrowRegions();
  return true;
}

bool ZorButtons::drawLeftArrow(bool fullScreen) {
  if (!ensureLoaded(leftImage, layout::kButtonLeft)) return false;
  if (fullScreen) {
    blitAt(0, kArrowRowY, leftImage, screen->surface);
  } else {
    // The panel spans from two picture heights above the arrow row to three below: with a 40-pixel
    // picture, y 336 to 536.
    shadePanel(0, kArrowRowY - 2 * leftImage->h, kLeftPanelRight, kArrowRowY + 3 * leftImage->h);
    blitAt(kLeftFramedX, kArrowRowY, leftImage, screen->surface);
  }
  refreshArrowRegions();
  return true;
}

bool ZorButtons::drawRightArrow(bool fullScreen) {
  if (!ensureLoaded(rightImage, layout::kButtonRight)) return false;
  if (fullScreen) {
    // In full screen the right arrow sits against the right edge of the screen.
    blitAt(static_cast<Sint16>(screenlayout::kWidth - rightImage->w), kArrowRowY, rightImage, screen->surface);
  } else {
    shadePanel(kRightPanelLeft, kArrowRowY - 2 * rightImage->h, screenlayout::kWidth, kArrowRowY + 3 * rightImage->h);
    blitAt(static_cast<Sint16>(kRightFramedEdge - rightImage->w), kArrowRowY, rightImage, screen->surface);
  }
  refreshArrowRegions();
  return true;
}

void ZorButtons::refreshArrowRegions() {
  RegionRegistry& registry = RegionRegistry::instance();
  registry.clearScrollButtonRegions();
  if (upImage) registry.addScrollButtonRegion(kArrowUp, kUpX, kUpX + upImage->w, kUpY, kUpY + upImage->h);
  if (downImage) {
    registry.addScrollButtonRegion(kArrowDown, kDownX, kDownX + downImage->w, kDownY, kDownY + downImage->h);
  }
  if (leftImage) {
    const int lh = leftImage->h;
    // Each side arrow has two click areas: a full-height strip at the screen edge and the
    // rectangle of its shaded panel.
    registry.addScrollButtonRegion(kArrowLeft, 0, leftImage->w + kLeftStripExtra, 0, screenlayout::kHeight);
    registry.addScrollButtonRegion(kArrowLeft, 0, kLeftPanelRight, kArrowRowY - 2 * lh, kArrowRowY + 3 * lh);
  }
  if (rightImage) {
    const int rw = rightImage->w;
    const int rh = rightImage->h;
    registry.addScrollButtonRegion(kArrowRight, kRightStripEdge - rw, screenlayout::kWidth, 0, screenlayout::kHeight);
    registry.addScrollButtonRegion(kArrowRight, kRightPanelLeft, screenlayout::kWidth, kArrowRowY - 2 * rh,
                                   kArrowRowY + 3 * rh);
  }
}

void ZorButtons::shadePanel(int x1, int y1, int x2, int y2) {
  SDL_Surface* target = screen->surface;
  const SDL_PixelFormat* format = target->format;
  // The new surface takes the screen's format and flags, plus per-surface alpha.
  SDL_Surface* blank = SDL_CreateRGBSurface(target->flags | SDL_SRCALPHA, x2 - x1, y2 - y1, format->BitsPerPixel,
                                            format->Rmask, format->Gmask, format->Bmask, format->Amask);
  if (!blank) return;
  SDL_Surface* panel = SDL_DisplayFormat(blank);
  SDL_FreeSurface(blank);
  if (!panel) return;
  // The whole panel is blended over the screen with alpha 150.
  SDL_SetAlpha(panel, SDL_SRCALPHA, kPanelAlpha);
  blitAt(static_cast<Sint16>(x1), static_cast<Sint16>(y1), panel, target);
  SDL_FreeSurface(panel);
}
