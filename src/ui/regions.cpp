/*
 * Holds the section names that SectionId indexes, in the same order as the enum, and the
 * registry's single instance: a function-local static built on the first call to instance() and
 * returned to every caller after.
 */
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
int RegionRegistry::musicButtonAt(int, int) const { return -1; }
std::string RegionRegistry::artistArtAt(int, int) const { return {}; }
