#pragma once
#include <SDL/SDL.h>
#include <SDL/SDL_thread.h>

#include <atomic>

class ZorScreen;

namespace loadinglayout {
constexpr int kBarY = 763;
constexpr int kBarHeight = 5;
constexpr int kBarUnit = 10;     // bar width per percent
constexpr int kFreezeAt = 98;    // the animation ends by itself at this progress
constexpr Uint32 kFrameMs = 30;
constexpr int kFadeFrom = 255, kFadeTo = 5, kFadeStep = 5;
constexpr Uint32 kFadeDelayMs = 10;
}  // namespace loadinglayout

// The animated loading screen of start-up, drawn by its own thread.
class ZorLoadingScreen {
 public:
  explicit ZorLoadingScreen(ZorScreen& screen);

  bool start();
  void setProgress(int percent);
  bool stop();
  int run();

  // Held by whoever draws on the screen surface while the loading thread may be running.
  static void lockScreen();
  static void unlockScreen();

  ZorScreen& screen;
  std::atomic<int> progress{0};
  SDL_Surface* loadingPicture = nullptr;
  SDL_Surface* logo = nullptr;
  SDL_Thread* thread = nullptr;
  int frame = 0;
  std::atomic<bool> stopRequested{false};
  bool stopped = false;
};
