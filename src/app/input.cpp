#include "app/input.h"

#include "app/app.h"

ZorInput& ZorInput::instance() {
  static ZorInput input(ZorApp::instance());
  return input;
}
ZorInput::ZorInput(const ZorApp& app)
    : gallery(app.gallery), magazine(app.magazine), music(app.music), menu(app.menu) {}
bool ZorInput::dispatch(SDL_Event) { return true; }
void ZorInput::key(SDLKey) {}
void ZorInput::click(int, int) {}
void ZorInput::wheelUp(int, int) {}
void ZorInput::wheelDown(int, int) {}
