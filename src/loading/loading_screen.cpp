/*
 * Shows the start-up loading animation on its own SDL thread. Each frame clears the screen to
 * black, draws the loading picture rotated one degree further, the logo in the bottom-right corner
 * and a progress bar, all under the shared screen mutex. The thread reads the progress the main
 * thread sets and ends itself at kFreezeAt, on a failed rotation, or once stopRequested is set.
 * stop joins it once, then fades the background in from black.
 */
#include "loading/loading_screen.h"

#include <SDL/SDL_image.h>
#include <SDL/SDL_rotozoom.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "catalogue/layout.h"
#include "catalogue/paths.h"
#include "ui/screen.h"

#include "loading/logo_xpm.h"

Uint32 loadingNextTick = 0;

namespace {

std::mutex& screenMutex() {
  static std::mutex mutex;
  return mutex;
}

// Reports the SDL error and the failure on stdout and ends the process with status 1.
[[noreturn]] void failOnPicture() {
  std::fputs(SDL_GetError(), stdout);
  std::fputs("Failed on loading background image\n", stdout);
  std::fflush(stdout);
  std::exit(1);
}

// Takes ownership of `loaded`: it is freed whether or not conversion succeeds, and either null
// ends the process.
SDL_Surface* toDisplayFormat(SDL_Surface* loaded) {
  if (!loaded) failOnPicture();
  SDL_Surface* converted = SDL_DisplayFormat(loaded);
  SDL_FreeSurface(loaded);
  if (!converted) failOnPicture();
  return converted;
}


SDL_Surface* readLogo() { return IMG_ReadXPMFromArray(const_cast<char**>(zorLogoXpm)); }

int runThread(void* data) { return static_cast<ZorLoadingScreen*>(data)->run(); }

void fillRect(SDL_Surface* surface, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Rect rect{Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
  SDL_FillRect(surface, &rect, SDL_MapRGB(surface->format, r, g, b));
}

// Sleeps out the rest of the deadline only when it lies ahead; otherwise it sets a new deadline 30
// ms on and returns at once, so the deadline moves only on calls that did not sleep.
void waitForNextFrame() {
  const Uint32 now = SDL_GetTicks();
  if (loadingNextTick > now) {
    SDL_Delay(loadingNextTick - now);
  } else {
    loadingNextTick = now + loadinglayout::kFrameMs;
  }
}

}  // namespace

ZorLoadingScreen::ZorLoadingScreen(ZorScreen& screen) : screen(screen) { start(); }

ZorLoadingScreen::~ZorLoadingScreen() {
  endThread();
  SDL_FreeSurface(loadingPicture);
  SDL_FreeSurface(logo);
}

// The loop sees the flag at its next check, so a frame being drawn is finished before the join
// returns; a second call finds no thread and waits for nothing.
void ZorLoadingScreen::endThread() {
  stopRequested = true;
  if (thread) {
    SDL_WaitThread(thread, nullptr);
    thread = nullptr;
  }
}

bool ZorLoadingScreen::start() {
  loadingPicture = toDisplayFormat(IMG_Load(resolvePath(layout::kLoadingPicture).c_str()));
  logo = toDisplayFormat(readLogo());
  progress = 0;
  frame = 0;
  stopRequested = false;
  animating = true;
  thread = SDL_CreateThread(runThread, this);
  if (!thread) {
    std::fprintf(stderr, "Couldnt start thread: %s\n", SDL_GetError());
    std::fflush(stderr);
    // Without the thread there is no loading screen, and the process ends with status 0.
    std::exit(0);
  }
  return true;
}

void ZorLoadingScreen::setProgress(int percent) {
  progress = percent;
  if (progressLog) progressLog->push_back(percent);
}

int ZorLoadingScreen::run() {
  for (;;) {
    // One read per frame: the check and the bar see the same value.
    const int percent = progress;
    if (stopRequested || percent >= loadinglayout::kFreezeAt) break;
    lockScreen();
    const bool drawn = drawFrame(percent);
    unlockScreen();
    if (!drawn) break;
    waitForNextFrame();
  }
  animating = false;
  return 0;
}

bool ZorLoadingScreen::drawFrame(int percent) {
  SDL_Surface* surface = screen.surface;
  // The frame count is the rotation in degrees, so the picture turns one degree per frame.
  const int angle = ++frame;
  SDL_FillRect(surface, &surface->clip_rect, SDL_MapRGB(surface->format, 0, 0, 0));
  SDL_Surface* rotated = rotozoomSurface(loadingPicture, angle, 1.0, SMOOTHING_ON);
  if (!rotated) return false;
  // The rotation keys out its empty corners. Where the key is black, keyed pixels would show
  // the black just filled in, so a plain copy shows the same and costs less than a keyed blit.
  if ((rotated->flags & SDL_SRCCOLORKEY) && rotated->format->Amask == 0 &&
      rotated->format->colorkey == SDL_MapRGB(rotated->format, 0, 0, 0)) {
    SDL_SetColorKey(rotated, 0, 0);
  }
  blitAt(0, 0, rotated, surface);
  blitAt(Sint16(surface->w - logo->w), Sint16(surface->h - logo->h), logo, surface);
  // Worked: at 50 percent the bar is 500 pixels wide in the colour (100, 100, 0).
  const Uint8 shade = Uint8((2 * percent) % 256);
  fillRect(surface, 0, loadinglayout::kBarY, loadinglayout::kBarUnit * percent, loadinglayout::kBarHeight,
           shade, shade, 0);
  SDL_FreeSurface(rotated);
  presentScreen(&screen);
  return true;
}

bool ZorLoadingScreen::stop() {
  // The fade runs at most once, however often stop is called.
  if (stopped) return true;
  endThread();
  fadeIn();
  stopped = true;
  return true;
}

void ZorLoadingScreen::fadeIn() {
  SDL_Surface* surface = screen.surface;
  const SDL_PixelFormat* f = surface->format;
  SDL_Surface* plain = SDL_CreateRGBSurface(surface->flags | SDL_SRCALPHA, surface->w, surface->h,
                                            f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
  if (!plain) return;
  SDL_Surface* overlay = SDL_DisplayFormat(plain);
  SDL_FreeSurface(plain);
  if (!overlay) return;
  SDL_FillRect(overlay, nullptr, SDL_MapRGB(overlay->format, 0, 0, 0));
  blitAt(0, 0, overlay, surface);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  // 51 steps from 255 down to 5: the black overlay's alpha falls with the grey, taking at least
  // 510 ms of delays.
  for (int n = loadinglayout::kFadeFrom; n >= loadinglayout::kFadeTo; n -= loadinglayout::kFadeStep) {
    const Uint8 grey = Uint8(n);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, grey, grey, grey));
    blitAt(0, 0, screen.background, surface);
    SDL_SetAlpha(overlay, SDL_SRCALPHA, grey);
    blitAt(0, 0, overlay, surface);
    presentScreen(&screen);
    SDL_Delay(loadinglayout::kFadeDelayMs);
  }
  SDL_FreeSurface(overlay);
}

// Static, so any code can hold the same mutex the thread draws under.
void ZorLoadingScreen::lockScreen() { screenMutex().lock(); }
void ZorLoadingScreen::unlockScreen() { screenMutex().unlock(); }
