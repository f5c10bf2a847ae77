#include "app/app.h"

#include <cstdlib>

ZorApp& ZorApp::instance() {
  static ZorApp app{};
  return app;
}
void initVideo(bool) {}
bool initAudio() { return true; }
void initCatalogue() {}
bool initContent() { return false; }
void runViewer() { std::exit(0); }
