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

// The catalogue of the MAG tree: sections, artists and their works, each level listed
// by name (ASCII letter case ignored, ties broken byte-wise).
class ZorFile {
 public:
  ZorFile() = default;
  virtual ~ZorFile() = default;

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
