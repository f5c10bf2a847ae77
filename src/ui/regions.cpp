#include "ui/regions.h"

#include <cassert>

const char* const sectionNames[5] = {"MAIN", "ASCII", "HIRES", "MUSIC", "INFO"};

namespace {

// Section tabs, part of the background picture; left to right ASCII, MUSIC, HIRES, INFO.
constexpr int kTabTop = 152;
constexpr int kTabBottom = 176;
struct FixedRegion {
  int id;
  int x1;
  int x2;
};
constexpr FixedRegion kTabs[] = {
    {kSectionAscii, 410, 456},
    {kSectionMusic, 459, 512},
    {kSectionHires, 515, 563},
    {kSectionInfo, 566, 611},
};

// Music buttons: previous, play or resume, pause, stop, next. Pause and stop overlap at
// x 796..797; pause, appended first, wins there.
constexpr int kMusicButtonTop = 665;
constexpr int kMusicButtonBottom = 683;
constexpr FixedRegion kMusicButtons[] = {
    {0, 742, 760}, {1, 760, 778}, {2, 780, 798}, {3, 795, 813}, {4, 813, 831},
};

// Thumbnails of the preview strip all share one row.
constexpr int kPreviewImageTop = 700;
constexpr int kPreviewImageBottom = 750;

constexpr int kNoRegion = -1;

template <typename List>
int idAtStrictly(const List& regions, int x, int y) {
  for (const auto& region : regions) {
    if (region->id != kNoRegion && region->containsStrictly(x, y)) return region->id;
  }
  return kNoRegion;
}

template <typename List>
std::string nameAt(const List& regions, int x, int y) {
  for (const auto& region : regions) {
    std::string name = region->nameAt(x, y);
    if (!name.empty()) return name;
  }
  return std::string();
}

}  // namespace

RegionRegistry& RegionRegistry::instance() {
  static RegionRegistry registry;
  return registry;
}

void RegionRegistry::registerFixedRegions() {
  for (const FixedRegion& tab : kTabs) {
    buttonRegions.push_back(std::make_unique<ZorButtonRegions>(tab.id, tab.x1, tab.x2, kTabTop, kTabBottom));
  }
  for (const FixedRegion& button : kMusicButtons) {
    musicButtonRegions.push_back(std::make_unique<ZorMusicButtonRegions>(button.id, button.x1, button.x2,
                                                                         kMusicButtonTop, kMusicButtonBottom));
  }
}

void RegionRegistry::addArtistRegion(int id, int x1, int y1, int y2, const std::string& name) {
  artistRegions.push_back(std::make_unique<ZorArtistRegions>(id, x1, y1, y2, name));
}

void RegionRegistry::addArtistArtRegion(int id, int x1, int y1, int y2, const std::string& name) {
  artistArtRegions.push_back(std::make_unique<ZorArtistArtRegions>(id, x1, y1, y2, name));
}

void RegionRegistry::addScrollButtonRegion(int id, int x1, int x2, int y1, int y2) {
  scrollButtonRegions.push_back(std::make_unique<ZorScrollButtonRegions>(id, x1, x2, y1, y2));
}

void RegionRegistry::addPreviewScrollButtonRegion(int id, int x1, int x2, int y1, int y2) {
  previewScrollButtonRegions.push_back(std::make_unique<ZorPreviewScrollButtonRegions>(id, x1, x2, y1, y2));
}

void RegionRegistry::addPreviewImageRegion(int id, int x1, int x2) {
  previewImageRegions.push_back(
      std::make_unique<ZorPreviewImageRegions>(id, x1, x2, kPreviewImageTop, kPreviewImageBottom));
}

void RegionRegistry::clearPreviewImageRegions() { previewImageRegions.clear(); }
void RegionRegistry::clearArtistRegions() { artistRegions.clear(); }
void RegionRegistry::clearArtistArtRegions() { artistArtRegions.clear(); }
void RegionRegistry::clearScrollButtonRegions() { scrollButtonRegions.clear(); }

int RegionRegistry::buttonAt(int x, int y) const { return idAtStrictly(buttonRegions, x, y); }
int RegionRegistry::musicButtonAt(int x, int y) const { return idAtStrictly(musicButtonRegions, x, y); }
int RegionRegistry::previewScrollButtonAt(int x, int y) const {
  return idAtStrictly(previewScrollButtonRegions, x, y);
}
int RegionRegistry::scrollButtonAt(int x, int y) const { return idAtStrictly(scrollButtonRegions, x, y); }

int RegionRegistry::previewImageAt(int x, int y) const {
  for (const auto& region : previewImageRegions) {
    if (region->id != kNoRegion && region->containsInclusive(x, y)) return region->id;
  }
  return kNoRegion;
}

const ZorPreviewImageRegions& RegionRegistry::lastPreviewImageRegion() const {
  assert(!previewImageRegions.empty());
  return *previewImageRegions.back();
}

std::string RegionRegistry::artistAt(int x, int y) const { return nameAt(artistRegions, x, y); }
std::string RegionRegistry::artistArtAt(int x, int y) const { return nameAt(artistArtRegions, x, y); }

void RegionRegistry::reset() {
  previewImageRegions.clear();
  artistRegions.clear();
  artistArtRegions.clear();
  buttonRegions.clear();
  musicButtonRegions.clear();
  previewScrollButtonRegions.clear();
  scrollButtonRegions.clear();
}
