#pragma once
#include <string>
#include <vector>

namespace gen {

// One tune of the demo issue, under MUSIC/<artist>/<file>.
struct DemoTune {
  std::string artist;
  std::string file;
};

// The demo tunes in the order they are written.
std::vector<DemoTune> demoTunes();

// Writes the MUSIC section (artists and their tunes) into magDir/MUSIC.
bool writeMusicSection(const std::string& magDir);

// Writes one demo tune (by its file name) to `path`; false for an unknown name or a write failure.
bool writeDemoTune(const std::string& file, const std::string& path);

}  // namespace gen
