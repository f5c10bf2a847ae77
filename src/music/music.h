/*
 * Declares the music player, the fixed screen positions it draws at and hit-tests, its sound
 * handles, and the path and name it keeps between calls.
 */
#pragma once
#include <string>

#include "platform/sound/sound_system.h"

class ZorMenu;
class ZorScreen;

namespace musiclayout {
constexpr int kNameX = 256, kNameY = 674;
// The bounds are inclusive: clickTune rejects only x below 191 or above 841, and y below 176 or
// above 649.
constexpr int kClickLeft = 191, kClickRight = 841, kClickTop = 176, kClickBottom = 649;
constexpr int kChannels = 64;
// These flags are passed to createSound for every tune and include normal looping.
constexpr unsigned kTuneMode = sound::kLoopNormal | sound::kHardware | sound::kAccurateTime;
}  // namespace musiclayout

// The music player, its buttons and keys, and the now-playing name.
class ZorMusic {
 public:
  bool init();
  bool startRandom();
  bool play(const std::string& path, bool quiet);
  bool stop();
  bool togglePause();
  bool playOrResume();
  bool next();
  bool previous();
  std::string displayName(const std::string& path) const;

  bool clickButton(int x, int y);
  bool clickTune(int x, int y);
  bool drawNowPlaying(bool quiet);
  bool redrawCurrentScreen(ZorMenu* currentMenu);

  ZorMenu* menu = nullptr;
  ZorScreen* screen = nullptr;
  sound::Channel* channel = nullptr;
  // Owned: it is released when a later play succeeds, or by stop.
  sound::Sound* sound = nullptr;
  sound::System* system = nullptr;
  sound::Result lastResult = sound::kOk;
  std::string clickedPath;
  std::string nowPlaying;
  // The last path that played successfully; stop leaves it set.
  std::string currentPath;
};
