#pragma once
#include <SDL/SDL.h>
#include <SDL/SDL_thread.h>

#include <atomic>
#include <vector>

class ZorScreen;

namespace loadinglayout {
constexpr int kBarY = 763;
constexpr int kBarHeight = 5;
constexpr int kBarUnit = 10;     // bar width per percent
constexpr int kFreezeAt = 98;    // the animation ends by itself at this progress
constexpr Uint32 kFrameMs = 30;
constexpr int kFadeFrom = 255, kFadeTo = 5, kFadeStep = 5;
constexpr Uint32 kFadeDelayMs = 10;
constexpr int kLogoWidth = 137, kLogoHeight = 100;
}  // namespace loadinglayout

// Frame pacing of the loading animation (milliseconds of SDL_GetTicks); only its thread uses it.
extern Uint32 loadingNextTick;

// The animated loading screen of start-up, drawn by its own thread.
// The thread draws each whole frame under the screen lock; whoever else draws on the screen
// surface while it may run takes the same lock.
class ZorLoadingScreen {
 public:
  // Runs start(): loads the pictures and starts the thread.
  explicit ZorLoadingScreen(ZorScreen& screen);
  // Ends a thread still running (between frames) and frees the pictures; no fade.
  ~ZorLoadingScreen();
  ZorLoadingScreen(const ZorLoadingScreen&) = delete;
  ZorLoadingScreen& operator=(const ZorLoadingScreen&) = delete;

  bool start();
  void setProgress(int percent);
  // Ends the thread between frames, waits for it, then fades the background in.
  bool stop();
  int run();

  // Ends a running thread between two frames, without the fade (the process is ending).
  void endThread();

  static void lockScreen();
  static void unlockScreen();

  ZorScreen& screen;
  std::atomic<int> progress{0};
  SDL_Surface* loadingPicture = nullptr;
  SDL_Surface* logo = nullptr;
  SDL_Thread* thread = nullptr;
  std::atomic<int> frame{0};
  std::atomic<bool> stopRequested{false};
  // False once the thread has ended (by itself or asked by stop).
  std::atomic<bool> animating{false};
  bool stopped = false;
  // When set, every value passed to setProgress is appended here (main thread only).
  std::vector<int>* progressLog = nullptr;

 private:
  bool drawFrame(int percent);
  void fadeIn();
};
