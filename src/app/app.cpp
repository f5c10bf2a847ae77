/*
 * Starts the viewer and runs its event loop. runViewer takes the steps in a fixed order: the
 * full-screen question, the video objects, the sound engine, the catalogue scan, the music, the
 * magazine build, the section list, then key repeat and the loop. Each step fills pointers of the
 * single ZorApp instance, and later steps and ZorInput read them.
 */
#include "app/app.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "app/input.h"
#include "catalogue/file.h"
#include "catalogue/magazine.h"
#include "loading/loading_screen.h"
#include "music/music.h"
#include "platform/question.h"
#include "ui/buttons.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "viewer/gallery.h"

namespace {
// Key repeat delay and interval in milliseconds, as SDL_EnableKeyRepeat takes them.
constexpr int kKeyRepeatDelay = 125, kKeyRepeatInterval = 15;

[[noreturn]] void quit(int code) {
  // The loading animation may still be drawing (a failing sound engine ends start-up while it
  // runs); it must not outlive SDL, which the exit handlers shut down.
  if (ZorLoadingScreen* loading = ZorApp::instance().loadingScreen) loading->endThread();
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(code);
}

bool isQuitEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) return true;
  return event.type == SDL_KEYDOWN && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_q);
}

[[noreturn]] void eventLoop() {
  SDL_Event event;
  for (;;) {
    // SDL_WaitEvent returns 0 on error; the loop then just waits again.
    if (!SDL_WaitEvent(&event)) continue;
    ZorInput& input = ZorInput::instance();
    // Quit events are checked before dispatch, so Escape and q never reach ZorInput.
    if (isQuitEvent(event)) quit(0);
    input.dispatch(event);
  }
}
}  // namespace

ZorApp& ZorApp::instance() {
  // Value-initialised, so every pointer starts out null; quit relies on this when it runs before
  // the loading screen exists.
  static ZorApp app{};
  return app;
}

void initVideo(bool fullScreen) {
  ZorApp& app = ZorApp::instance();
  auto* screen = new ZorScreen();
  if (!screen->init(fullScreen)) {
    std::fputs("Failed to init SDL.\n", stderr);
    quit(0);
  }
  app.screen = screen;
  app.menu = new ZorMenu();
  app.buttons = new ZorButtons();
  app.gallery = new ZorGallery();
  app.loadingScreen = new ZorLoadingScreen(*screen);
}

bool initAudio() {
  ZorApp& app = ZorApp::instance();
  app.music = new ZorMusic();
  if (!app.music->init()) {
    std::fputs("Soundengine init failed...!!!\n", stderr);
    return false;
  }
  return true;
}

void initCatalogue() {
  ZorApp& app = ZorApp::instance();
  app.catalogue = new ZorFile();
  app.catalogueCount = app.catalogue->scan();
}

bool initContent() {
  ZorApp& app = ZorApp::instance();
  // With no sections, no magazine is built and the loading screen is stopped here; runViewer still
  // goes on to the section list.
  if (app.catalogueCount == 0) {
    app.loadingScreen->stop();
    return false;
  }
  app.magazine = new ZorMagazine(*app.catalogue, *app.gallery, *app.loadingScreen, *app.menu, *app.screen);
  app.gallery->collectPictures();
  return true;
}

void runViewer() {
  // No crash handler of SDL's own: a fault should surface as itself.
  SDL_Init(SDL_INIT_NOPARACHUTE);
  // Registered so that std::exit in quit shuts SDL down after the loading thread has ended.
  std::atexit(SDL_Quit);

  const Answer answer = askFullScreen();
  if (answer == Answer::Cancel) quit(0);
  initVideo(answer != Answer::No);
  if (!initAudio()) {
    std::fputs("exited audio\n", stdout);
    quit(0);
  }
  initCatalogue();
  // The music starts before the magazine build, so it plays during loading.
  ZorApp::instance().music->startRandom();
  initContent();
  ZorApp::instance().menu->showSectionList(menulayout::kInfoClickX, menulayout::kInfoClickY, 0, false);
  SDL_EnableKeyRepeat(kKeyRepeatDelay, kKeyRepeatInterval);
  eventLoop();
}
