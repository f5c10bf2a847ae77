#include "catalogue/magazine.h"

bool ZorMagazine::layoutStrip(bool) { return false; }
void ZorMagazine::hover(int, int) {}
bool ZorMagazine::click(int, int) { return false; }
bool ZorMagazine::scrollBack() { return false; }
bool ZorMagazine::scrollForward() { return false; }
bool ZorMagazine::showPreview(int, int, int) { return false; }
void ZorMagazine::drawPreview(SDL_Surface*, int, int) {}
void ZorMagazine::restoreView() {}
