#include "loading/loading_screen.h"

ZorLoadingScreen::ZorLoadingScreen(ZorScreen& screen) : screen(screen) {}
bool ZorLoadingScreen::start() { return true; }
void ZorLoadingScreen::setProgress(int percent) { progress = percent; }
bool ZorLoadingScreen::stop() { return true; }
int ZorLoadingScreen::run() { return 0; }
void ZorLoadingScreen::lockScreen() {}
void ZorLoadingScreen::unlockScreen() {}
