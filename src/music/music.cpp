#include "music/music.h"

bool ZorMusic::init() { return true; }
bool ZorMusic::startRandom() { return false; }
bool ZorMusic::play(const std::string&, bool) { return false; }
bool ZorMusic::stop() { return false; }
bool ZorMusic::togglePause() { return true; }
bool ZorMusic::playOrResume() { return true; }
bool ZorMusic::next() { return false; }
bool ZorMusic::previous() { return false; }
std::string ZorMusic::displayName(const std::string&) const { return {}; }
bool ZorMusic::clickButton(int, int) { return false; }
bool ZorMusic::clickTune(int, int) { return false; }
bool ZorMusic::drawNowPlaying(bool) { return false; }
bool ZorMusic::redrawCurrentScreen(ZorMenu*) { return false; }
