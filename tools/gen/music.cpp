#include "gen/music.h"

namespace gen {
bool writeMusicSection(const std::string&) { return true; }
}  // namespace gen
