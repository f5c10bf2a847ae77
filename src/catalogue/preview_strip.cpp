/*
 * Draws the thumbnail strip from kLeft plus scrollOffset and records each thumbnail's horizontal
 * span in the region registry, where hover and click look the pointer up. Hovering a drawn
 * thumbnail repaints the view and strip, then draws its preview above the pointer, and leaving the
 * band repaints without it. Scrolling shifts scrollOffset by kGap and redraws.
 */
#include "app/app.h"
#include "catalogue/magazine.h"
#include "music/music.h"
#include "ui/menu.h"
#include "ui/regions.h"
#include "ui/screen.h"
#include "viewer/gallery.h"

namespace {

using namespace striplayout;

constexpr int kScreenRight = 1024;  // previews end here at the latest

bool inHoverBand(int x, int y) { return kHoverTop < y && y < kHoverBottom && kHoverLeft <= x && x <= kHoverRight; }

void drawNowPlaying() {
  ZorMusic* music = ZorApp::instance().music;
  if (music) music->drawNowPlaying(true);
}

}  // namespace

// Worked: at scrollOffset 0 a 40-pixel thumbnail spans 205 to 265 and is drawn; at -20 the first
// spans 185 to 245, is not drawn, yet still gets its region, so region indices match preview
// indices.
bool ZorMagazine::layoutStrip(bool noPresent) {
  if (!ready) return false;
  layoutX = kLeft + scrollOffset;
  drawNowPlaying();
  RegionRegistry& regions = RegionRegistry::instance();
  regions.clearPreviewImageRegions();
  for (size_t i = 0; i < previews.size(); ++i) {
    ZorPreviewContainer& entry = *previews[i];
    const int width = entry.thumbnail->w;
    const int right = layoutX + width + kGap;
    entry.visible = right <= kRight && layoutX >= kLeft;
    if (entry.visible) blitAt(Sint16(layoutX), kTop, entry.thumbnail, screen.surface);
    regions.addPreviewImageRegion(int(i), layoutX, right);
    layoutX = right;
  }
  if (!noPresent) presentScreen(&screen);
  return true;
}

void ZorMagazine::hover(int x, int y) {
  if (!ready || (gallery.open && gallery.fullScreen)) return;
  if (!inHoverBand(x, y)) {
    leaveBand();
    return;
  }
  const int index = RegionRegistry::instance().previewImageAt(x, y);
  if (index < 0 || size_t(index) >= previews.size()) return;
  if (pictureOpened && index == openedIndex) return;
  // Regions exist for undrawn thumbnails too, so visibility is checked separately before a preview
  // is drawn.
  if (!previews[size_t(index)]->visible) return;
  if (showPreview(index, x, y)) {
    previewShown = true;
    pictureOpened = false;
  }
}

void ZorMagazine::leaveBand() {
  // Only a preview shown by hovering is taken down; a picture opened by a click stays.
  if (!previewShown || pictureOpened) return;
  restoreView();
  layoutX = scrollOffset + kLeft;
  layoutStrip(true);
  presentScreen(&screen);
  previewShown = false;
}

bool ZorMagazine::click(int x, int y) {
  if (!ready || (gallery.open && gallery.fullScreen)) return false;
  if (!inHoverBand(x, y)) {
    leaveBand();
    return false;
  }
  const int index = RegionRegistry::instance().previewImageAt(x, y);
  if (index < 0 || size_t(index) >= previews.size()) return false;
  if (pictureOpened && index == openedIndex) return false;
  menu.section = kSectionAscii;
  gallery.showFramed(previews[size_t(index)]->path);
  pictureOpened = true;
  openedIndex = index;
  return true;
}

bool ZorMagazine::showPreview(int index, int x, int y) {
  if (!ready) return false;
  SDL_Surface* preview = previews[size_t(index)]->preview;
  if (!layoutStrip(true)) return false;
  // The preview's bottom edge sits at the pointer: y = 800 with a 400-pixel preview puts its top
  // at 400.
  drawPreview(preview, x, y - preview->h);
  return true;
}

void ZorMagazine::drawPreview(SDL_Surface* picture, int x, int top) {
  // Keeps the preview on screen: at x = 900 a 300-pixel preview would end at 1200, so it starts at
  // 724 instead.
  const int left = x + picture->w > kScreenRight ? kScreenRight - picture->w : x;
  restoreView();
  layoutStrip(true);
  blitAt(Sint16(left), Sint16(top), picture, screen.surface);
  presentScreen(&screen);
}

void ZorMagazine::restoreView() {
  blitAt(0, 0, screen.background, screen.surface);
  switch (menu.level) {
    case 0: menu.showSectionList(menu.clickX, menu.clickY, 0, true); break;
    case 1: menu.showItemList(-1, -1, 0, true); break;
    case 2:
      // The viewer's own repaint; in the framed view it presents once more than strictly needed.
      if (gallery.open) gallery.redraw();
      break;
    default: break;
  }
  openedIndex = -1;
}

bool ZorMagazine::scrollBack() {
  if (!ready) return true;
  // Back moves thumbnails right and stops once scrollOffset is above -5; with steps of 20 from 0,
  // the offset never goes past 0.
  if (scrollOffset + kForwardSlack > 0) return false;
  scrollOffset += kGap;
  layoutX = scrollOffset + kLeft;
  restoreView();
  layoutStrip(false);
  return true;
}

bool ZorMagazine::scrollForward() {
  if (!ready) return true;
  const RegionRegistry& regions = RegionRegistry::instance();
  if (previews.empty() || regions.previewImageRegions.empty()) return false;
  // The spans come from the last layout; forward stops once the last thumbnail ends more than 5
  // pixels left of kRight.
  const int right = regions.lastPreviewImageRegion().x2;
  if (right + kForwardSlack < kRight) return false;
  scrollOffset -= kGap;
  layoutX = scrollOffset + kLeft;
  restoreView();
  layoutStrip(false);
  return true;
}
