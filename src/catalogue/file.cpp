/*
 * Builds the catalogue from the MAG folder in three passes that must run in order: sections from
 * the root, artists from each section, then works from each artist, each pass reading the list the
 * previous one filled. Every listing goes through listNames and its case-folding order.
 * File-system errors come back as error codes, so a failure only leaves entries out.
 */
#include "catalogue/file.h"

#include <algorithm>
#include <cstdio>

#include <boost/filesystem.hpp>

#include "catalogue/layout.h"
#include "catalogue/paths.h"

namespace fs = boost::filesystem;

namespace {

constexpr const char* kMissingMagazine = "We are fucked up\n";

unsigned char foldCase(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

// Order of every listing: by name with ASCII letter case ignored, then byte by byte.
bool listedBefore(const std::string& a, const std::string& b) {
  // For example, "Ab" and "ab" fold equal and have the same length, so bytes decide and "Ab" comes
  // first; "ab" comes before "abc".
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const unsigned char ca = foldCase(static_cast<unsigned char>(a[i]));
    const unsigned char cb = foldCase(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a.compare(b) < 0;  // char_traits<char> compares bytes unsigned
}

// Names of the entries of `folder`, sorted; what could be read before an error when the
// listing breaks off, nothing when the folder cannot be opened.
std::vector<std::string> listNames(const std::string& folder) {
  std::vector<std::string> names;
  boost::system::error_code error;
  fs::directory_iterator it(fs::path(folder), error);
  const fs::directory_iterator end;
  // Stops at the first error and keeps the names read so far.
  while (!error && it != end) {
    names.push_back(it->path().filename().native());
    it.increment(error);
  }
  std::sort(names.begin(), names.end(), listedBefore);
  return names;
}

// A section or artist must be a folder we can open; links to folders count.
bool isListableFolder(const std::string& path) {
  boost::system::error_code error;
  // is_directory follows links; opening the folder then checks that it can also be read.
  if (!fs::is_directory(fs::path(path), error) || error) return false;
  fs::directory_iterator it(fs::path(path), error);
  return !error;
}

bool isReservedFolder(const std::string& name) {
  return name == layout::kResourcesFolder || name == layout::kInfoFolder;
}

bool isSkippedFile(const std::string& name) { return name == layout::kThumbsDb || name == layout::kDesktopIni; }

}  // namespace

// Entries are appended and never cleared, so scanning the same object twice lists everything
// twice.
int ZorFile::scan() {
  rootPath = resolvePath(layout::kMagazine);
  const int sections = scanSections();
  // With no sections, the artist and art passes do not run.
  if (sections == 0) return 0;
  scanArtists();
  scanArt();
  return sections;
}

int ZorFile::scanSections() {
  boost::system::error_code error;
  if (rootPath.empty() || !fs::is_directory(fs::path(rootPath), error) || error) {
    std::fputs(kMissingMagazine, stdout);
    std::fflush(stdout);
    return 0;
  }
  for (const std::string& name : listNames(rootPath)) {
    if (isReservedFolder(name)) continue;
    const std::string path = rootPath + "/" + name;
    if (!isListableFolder(path)) continue;
    sectionEntries.push_back({name, path});
  }
  return static_cast<int>(sectionEntries.size());
}

int ZorFile::scanArtists() {
  if (sectionEntries.empty()) return 0;
  for (const ZorSectionEntry& section : sectionEntries) {
    // After the loop this holds the last section's path.
    sectionPath = rootPath + "/" + section.name;
    for (const std::string& name : listNames(sectionPath)) {
      const std::string path = sectionPath + "/" + name;
      if (!isListableFolder(path)) continue;
      artistEntries.push_back({section.name, name, path});
    }
  }
  return static_cast<int>(artistEntries.size());
}

int ZorFile::scanArt() {
  if (artistEntries.empty()) return 0;
  for (const ZorArtistEntry& artist : artistEntries) {
    artistPath = rootPath + "/" + artist.section + "/" + artist.name;
    for (const std::string& name : listNames(artistPath)) {
      // Any other entry, a subfolder included, becomes a work.
      if (isSkippedFile(name)) continue;
      artEntries.push_back({artist.section, artist.name, name, artistPath + "/" + name});
    }
  }
  return static_cast<int>(artEntries.size());
}
