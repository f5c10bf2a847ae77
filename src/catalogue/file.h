#pragma once
#include <string>
#include <vector>

struct ZorSectionEntry {
  std::string name;
  std::string path;
};

struct ZorArtistEntry {
  std::string section;
  std::string name;
  std::string path;
};

struct ZorArtEntry {
  std::string section;
  std::string artist;
  std::string name;
  std::string path;
};

// The catalogue of the MAG tree: sections, artists and their works. Linux lists a folder in no
// useful order, so every level is sorted by name, ASCII letter case ignored, ties broken
// byte-wise. Sections and artists must be folders that can be listed; anything else there is
// passed over. Errors of the file system never leave the scan: what cannot be read is left out.
class ZorFile {
 public:
  ZorFile() = default;
  virtual ~ZorFile() = default;

  // Scans the whole tree; the number of sections, 0 when there is no catalogue.
  int scan();
  int scanSections();
  int scanArtists();
  int scanArt();

  std::string rootPath;
  std::string sectionPath;
  std::string artistPath;
  std::vector<ZorSectionEntry> sectionEntries;
  std::vector<ZorArtistEntry> artistEntries;
  std::vector<ZorArtEntry> artEntries;
};
