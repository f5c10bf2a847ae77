#pragma once
#include <string>

namespace gen {
// Writes the MUSIC section (artists and their tunes) into magDir/MUSIC.
bool writeMusicSection(const std::string& magDir);
}  // namespace gen
