#include "ui/regions.h"

const char* const sectionNames[5] = {"MAIN", "ASCII", "HIRES", "MUSIC", "INFO"};

RegionRegistry& RegionRegistry::instance() {
  static RegionRegistry registry;
  return registry;
}
void RegionRegistry::registerFixedRegions() {}
void RegionRegistry::addArtistRegion(int, int, int, int, const std::string&) {}
void RegionRegistry::addArtistArtRegion(int, int, int, int, const std::string&) {}
void RegionRegistry::addScrollButtonRegion(int, int, int, int, int) {}
void RegionRegistry::addPreviewScrollButtonRegion(int, int, int, int, int) {}
void RegionRegistry::addPreviewImageRegion(int, int, int) {}
void RegionRegistry::clearPreviewImageRegions() { previewImageRegions.clear(); }
void RegionRegistry::clearArtistRegions() { artistRegions.clear(); }
void RegionRegistry::clearArtistArtRegions() { artistArtRegions.clear(); }
void RegionRegistry::clearScrollButtonRegions() { scrollButtonRegions.clear(); }
int RegionRegistry::buttonAt(int, int) const { return -1; }
int RegionRegistry::musicButtonAt(int, int) const { return -1; }
int RegionRegistry::previewScrollButtonAt(int, int) const { return -1; }
int RegionRegistry::scrollButtonAt(int, int) const { return -1; }
int RegionRegistry::previewImageAt(int, int) const { return -1; }
const ZorPreviewImageRegions& RegionRegistry::lastPreviewImageRegion() const { return *previewImageRegions.back(); }
std::string RegionRegistry::artistAt(int, int) const { return {}; }
std::string RegionRegistry::artistArtAt(int, int) const { return {}; }
void RegionRegistry::reset() {}
