/*
 * Plays catalogue tunes through the sound system and keeps the now-playing name on screen. Tunes
 * are the catalogue's art entries in the MUSIC section, looked up by path on each call, so next
 * and previous step in catalogue order and skip other sections. init must run first: it creates
 * the system and caches the menu and screen that drawing needs. Each successful play swaps the new
 * sound onto one reused channel, releases the old sound and records the display name and path.
 * stop clears only the name, so the play button can start the last path again.
 */
#include "music/music.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/app.h"
#include "catalogue/file.h"
#include "loading/loading_screen.h"

namespace {

constexpr const char* kMusicSection = "MUSIC";

void printMusicError(sound::Result result) {
  std::printf("Music error! (%d) %s\n", result, sound::errorString(result));
  std::fflush(stdout);
}

// The catalogue's entries, read at call time (the catalogue is filled after the player starts).
const std::vector<ZorArtEntry>* artEntries() {
  const ZorFile* catalogue = ZorApp::instance().catalogue;
  return catalogue ? &catalogue->artEntries : nullptr;
}

bool isTune(const ZorArtEntry& entry) { return entry.section == kMusicSection; }

// Index in artEntries of the first tune with `path`, or -1.
int tuneIndex(const std::string& path) {
  const std::vector<ZorArtEntry>* entries = artEntries();
  if (!entries) return -1;
  for (size_t i = 0; i < entries->size(); ++i) {
    if (isTune((*entries)[i]) && (*entries)[i].path == path) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

bool ZorMusic::init() {
  lastResult = sound::System_Create(&system);
  // Creating or initialising the system with kChannels channels may fail; the error is printed and
  // menu and screen stay unset.
  if (lastResult == sound::kOk) lastResult = system->init(musiclayout::kChannels, sound::kInitNormal, nullptr);
  if (lastResult != sound::kOk) {
    printMusicError(lastResult);
    return false;
  }
  menu = ZorApp::instance().menu;
  screen = ZorApp::instance().screen;
  return true;
}

bool ZorMusic::play(const std::string& path, bool quiet) {
  if (path.empty() || !system) return false;
  sound::Sound* newSound = nullptr;
  lastResult = system->createSound(path.c_str(), musiclayout::kTuneMode, nullptr, &newSound);
  if (lastResult != sound::kOk) {
    printMusicError(lastResult);
    return false;
  }
  // If this fails, only the new sound is released; the old sound, name and path stay as they were.
  lastResult = system->playSound(sound::kChannelReuse, newSound, false, &channel);
  if (lastResult != sound::kOk) {
    printMusicError(lastResult);
    newSound->release();
    return false;
  }
  // The reused channel now plays the new tune; the previous one has stopped.
  if (sound) sound->release();
  sound = newSound;
  // This is empty when the path is not a catalogue tune, and then drawNowPlaying draws nothing.
  nowPlaying = displayName(path);
  currentPath = path;
  if (quiet) {
    // The start-up tune: the loading screen's thread may be drawing.
    ZorLoadingScreen::lockScreen();
    drawNowPlaying(true);
    ZorLoadingScreen::unlockScreen();
  } else {
    drawNowPlaying(false);
  }
  return true;
}

std::string ZorMusic::displayName(const std::string& path) const {
  const int index = tuneIndex(path);
  if (index < 0) return {};
  std::string name = (*artEntries())[static_cast<size_t>(index)].name;
  // Keeps the text before the first dot and upper-cases ASCII letters, so "night drive.xm" gives
  // "NIGHT DRIVE"; a name with no dot is kept whole.
  name = name.substr(0, name.find('.'));
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

bool ZorMusic::stop() {
  // There is nothing to stop without a display name. currentPath is kept, so playOrResume can
  // start the same tune again.
  if (nowPlaying.empty()) return false;
  lastResult = sound ? sound->release() : sound::kErrInvalidHandle;
  if (lastResult != sound::kOk) {
    printMusicError(lastResult);
    return false;
  }
  sound = nullptr;
  nowPlaying.clear();
  redrawCurrentScreen(menu);
  return true;
}

bool ZorMusic::togglePause() {
  // No channel means nothing has played yet; this still counts as handled.
  if (!channel) return true;
  bool paused = false;
  channel->getPaused(&paused);
  channel->setPaused(!paused);
  return true;
}

bool ZorMusic::playOrResume() {
  bool paused = false;
  if (channel) channel->getPaused(&paused);
  if (paused) {
    channel->setPaused(false);
    return true;
  }
  // When the channel is not paused, the last path is played again from its start, whether or not
  // it is still sounding.
  if (!currentPath.empty()) play(currentPath, false);
  return true;
}

bool ZorMusic::next() {
  if (currentPath.empty()) return false;
  const int index = tuneIndex(currentPath);
  if (index < 0) return false;
  // tuneIndex found the path, so the catalogue exists and this dereference has a vector behind it.
  const std::vector<ZorArtEntry>& entries = *artEntries();
  // Tries each later tune in catalogue order until one plays; the last tune has no successor,
  // because the search does not wrap.
  for (size_t j = static_cast<size_t>(index) + 1; j < entries.size(); ++j) {
    if (isTune(entries[j]) && play(entries[j].path, false)) return true;
  }
  return false;
}

bool ZorMusic::previous() {
  if (currentPath.empty()) return false;
  const int index = tuneIndex(currentPath);
  if (index < 0) return false;
  const std::vector<ZorArtEntry>& entries = *artEntries();
  // Walks back toward the first entry the same way, without wrapping past index 0.
  for (int j = index - 1; j >= 0; --j) {
    if (isTune(entries[static_cast<size_t>(j)]) && play(entries[static_cast<size_t>(j)].path, false)) return true;
  }
  return false;
}

bool ZorMusic::startRandom() {
  const std::vector<ZorArtEntry>* entries = artEntries();
  if (!entries) return false;
  std::vector<const ZorArtEntry*> tunes;
  for (const ZorArtEntry& entry : *entries) {
    if (isTune(entry)) tunes.push_back(&entry);
  }
  if (tunes.empty()) return false;
  // The generator is reseeded from the clock on each call. With 5 tunes and rand() giving 13,
  // start is 13 % 5 = 3, so the tries run 3, 4, 0, 1, 2.
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  const size_t start = static_cast<size_t>(std::rand()) % tunes.size();
  // Every tune gets one try, from the random one on and round to the first: one broken tune
  // near the end must not leave the issue silent.
  for (size_t k = 0; k < tunes.size(); ++k) {
    // Quiet play draws the name under the loading screen's lock instead of redrawing the menu
    // screen.
    if (play(tunes[(start + k) % tunes.size()]->path, true)) return true;
  }
  return false;
}
