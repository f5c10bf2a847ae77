/*
 * Draws the menu's two scrolling lists from the catalogue, the artists of one section and the
 * works of one artist, and keeps in ZorMenu the state they share: section, artist, the counts,
 * listTop and level (0 section list, 1 item list or INFO, 2 once the viewer has a picture up).
 * Each list call clears and re-registers one clickable region per entry and closes the viewer.
 * Between calls listTop is the y of the line above the first entry, so a scroll moves it by
 * exactly one pitch.
 */
#include "ui/menu.h"

#include "app/app.h"
#include "catalogue/file.h"
#include "catalogue/layout.h"
#include "catalogue/magazine.h"
#include "catalogue/paths.h"
#include "ui/buttons.h"
#include "ui/font.h"
#include "ui/regions.h"
#include "ui/screen.h"
#include "viewer/gallery.h"

using namespace menulayout;

namespace {

// Inclusive on all edges; the caller picks the top, 176 for clicks on entries and 151 for
// scrolling.
bool inBand(int x, int y, int top) { return kClickLeft <= x && x <= kClickRight && top <= y && y <= kClickBottom; }

// Which arrows one drawing of a list has put on screen; each is drawn at most once.
struct ArrowsDrawn {
  bool up = false;
  bool down = false;

  void drawUp() {
    if (up) return;
    up = true;
    if (ZorButtons* buttons = ZorApp::instance().buttons) buttons->drawUpArrow();
  }
  void drawDown() {
    if (down) return;
    down = true;
    if (ZorButtons* buttons = ZorApp::instance().buttons) buttons->drawDownArrow();
  }
};

enum class Scroll { None, Up, Down };

// Draws one line of a list (when inside the band) or calls for the arrow it hides behind.
// Returns the line's y.
int placeLine(int& listTop, const std::string& label, ArrowsDrawn& arrows) {
  // The pitch is added before drawing: from 150 the first line lands at 186 and the 13th at 618,
  // while the 14th, at 654, is skipped and calls for the down arrow.
  listTop += kLinePitch;
  const int y = listTop;
  if (kBandTop < y && y < kBandBottom) {
    ZorScreen* screen = ZorApp::instance().screen;
    drawText(static_cast<Sint16>(kTextX), static_cast<Sint16>(y), label.c_str(), screen->largeFont,
             screen->surface);
  } else if (y >= kBandBottom) {
    arrows.drawDown();
  } else {
    arrows.drawUp();
  }
  return y;
}

// After a scroll the arrow pointing back the way the list came is drawn first.
ArrowsDrawn arrowsAfter(Scroll scroll) {
  ArrowsDrawn arrows;
  // Scrolling down has pushed the first line above the band, so its arrow is owed; the flag keeps
  // placeLine from drawing it twice.
  if (scroll == Scroll::Down) arrows.drawUp();
  if (scroll == Scroll::Up) arrows.drawDown();
  return arrows;
}

void drawBackground() {
  ZorScreen* screen = ZorApp::instance().screen;
  blitAt(0, 0, screen->background, screen->surface);
}

// The strip presents the screen; without content the screen is presented here.
void presentWithStrip() {
  ZorApp& app = ZorApp::instance();
  if (app.magazine && app.magazine->layoutStrip(false)) return;
  presentScreen(app.screen);
}

void closeViewer() {
  if (ZorGallery* gallery = ZorApp::instance().gallery) gallery->open = false;
}

// One line down or up when the list can move that way. `count` is the number of entries.
bool scrollList(int& listTop, int count, int arrowId, Scroll& scrolled) {
  scrolled = Scroll::None;
  if (arrowId == kArrowDown) {
    // The last entry sits at listTop + kLinePitch * count. With 20 entries from 150 the list moves
    // down seven times, to -102, where the last line is at 618 and this test stops it.
    if (listTop + kLinePitch * count <= kBandBottom) return false;
    listTop -= kLinePitch;
    scrolled = Scroll::Down;
  } else if (arrowId == kArrowUp) {
    // Upward scrolling ends when the first entry is back at its highest place, listTop 150.
    if (listTop + kLinePitch > kBandTop) return false;
    listTop += kLinePitch;
    scrolled = Scroll::Up;
  }
  // Any other arrow id moves nothing yet returns true, so the caller redraws the list in place.
  return true;
}

}  // namespace

ZorMenu::ZorMenu() { RegionRegistry::instance().registerFixedRegions(); }

bool ZorMenu::showSectionList(int x, int y, int arrowId, bool redrawOnly) {
  RegionRegistry& registry = RegionRegistry::instance();
  const int tab = registry.buttonAt(x, y);
  if (tab == kSectionInfo) return showInfo();
  if (arrowId == 0) {
    arrowId = registry.scrollButtonAt(x, y);
    // x = y = -1 marks a scroll rather than a click from here on.
    if (arrowId == kArrowUp || arrowId == kArrowDown) x = y = -1;
  }

  int drawn = section;
  Scroll scrolled = Scroll::None;
  if (x != -1 && y != -1) {
    if (tab == -1) return false;
    textX = kTextX;
    // A new section starts from the top and drops the item regions of the list shown before.
    listTop = kListTop;
    registry.clearArtistArtRegions();
    if (!redrawOnly) {
      clickX = x;
      clickY = y;
    }
    drawn = tab;
  } else {
    // Scrolling moves the section list only while it is the one on screen.
    if (level != 0) return false;
    if (!scrollList(listTop, sectionCount, arrowId, scrolled)) return false;
  }

  if (!redrawOnly) drawBackground();
  registry.clearArtistRegions();
  ArrowsDrawn arrows = arrowsAfter(scrolled);
  const ZorFile* catalogue = ZorApp::instance().catalogue;
  int count = 0;
  if (catalogue) {
    for (const ZorArtistEntry& entry : catalogue->artistEntries) {
      if (entry.section != sectionNames[drawn]) continue;
      const int lineY = placeLine(listTop, upperCased(entry.name), arrows);
      registry.addArtistRegion(section, kTextX, lineY, lineY + kEntryHeight, entry.name);
      ++count;
    }
  }

  sectionCount = count;
  // Undoes placeLine's per-line advance; sectionCount is the number of artist lines just drawn,
  // which the next scroll is checked against.
  listTop -= kLinePitch * sectionCount;
  section = drawn;
  level = 0;
  closeViewer();
  // With redrawOnly the background is not repainted first, nothing is presented and the stored
  // click stays as it was.
  if (!redrawOnly) presentWithStrip();
  return true;
}

bool ZorMenu::showInfo() {
  section = kSectionInfo;
  level = 1;
  ZorGallery* gallery = ZorApp::instance().gallery;
  return gallery && gallery->showFramed(resolvePath(layout::kInfoPicture));
}

bool ZorMenu::showItemList(int x, int y, int arrowId, bool redrawOnly) {
  // At level 2 the viewer has the screen and list input is ignored.
  if (level > 1) return false;
  RegionRegistry& registry = RegionRegistry::instance();
  bool scrollRequest = arrowId != 0;
  if (arrowId == 0) {
    arrowId = registry.scrollButtonAt(x, y);
    if (arrowId == kArrowUp || arrowId == kArrowDown) {
      x = y = -1;
      scrollRequest = true;
    }
  }
  if (scrollRequest && level != 1) return false;

  bool musicReshow = false;
  Scroll scrolled = Scroll::None;
  if (x != -1 && y != -1) {
    if (!inBand(x, y, kClickTop)) return false;
    artist = registry.artistAt(x, y);
    // In MUSIC a click that meets no artist line, as after the item list has cleared the artist
    // regions, redraws the last artist's works and returns false; in other sections a miss empties
    // lastArtist.
    if (artist.empty() && section == lastArtistSection && section == kSectionMusic) {
      artist = lastArtist;
      musicReshow = true;
    } else {
      lastArtist = artist;
      lastArtistSection = section;
    }
    if (artist.empty()) return false;
    textX = kTextX;
    listTop = kListTop;
    if (!redrawOnly) {
      clickX = x;
      clickY = y;
    }
  } else if (!scrollList(listTop, itemCount, arrowId, scrolled)) {
    return false;
  }

  // Repainted even for redrawOnly, unlike the section list.
  drawBackground();
  registry.clearArtistRegions();
  registry.clearArtistArtRegions();
  itemCount = 0;
  ArrowsDrawn arrows = arrowsAfter(scrolled);
  if (const ZorFile* catalogue = ZorApp::instance().catalogue) {
    for (const ZorArtEntry& entry : catalogue->artEntries) {
      if (entry.section != sectionNames[section] || entry.artist != artist) continue;
      const int lineY = placeLine(listTop, itemLabel(entry.name), arrows);
      registry.addArtistArtRegion(section, kTextX, lineY, lineY + kEntryHeight, entry.path);
      ++itemCount;
    }
  }

  if (!redrawOnly) presentWithStrip();
  listTop -= kLinePitch * itemCount;
  level = 1;
  closeViewer();
  return !musicReshow;
}

bool ZorMenu::scrollActiveList(int x, int y, int arrowId) {
  if (level != 0 && level != 1) return false;
  if (!inBand(x, y, kScrollTop)) return false;
  // The section list refuses unless level is 0, so at level 1 the item list takes the arrow.
  if (showSectionList(-1, -1, arrowId, false)) return true;
  return showItemList(-1, -1, arrowId, false);
}

std::string upperCased(const std::string& text) {
  std::string result = text;
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

std::string itemLabel(const std::string& fileName) {
  std::string label = upperCased(fileName);
  const std::size_t dot = label.find('.');
  // Cut at the first dot: "tune.mod" gives "TUNE", "a.b.png" gives "A", and a name starting with a
  // dot gives an empty label.
  if (dot != std::string::npos) label.resize(dot);
  if (label.size() > static_cast<std::size_t>(kLabelLength)) label.resize(kLabelLength);
  return label;
}
