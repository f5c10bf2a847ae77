#include "ui/buttons.h"

ZorButtons::ZorButtons() {}
bool ZorButtons::drawUpArrow() { return false; }
bool ZorButtons::drawDownArrow() { return false; }
bool ZorButtons::drawLeftArrow(bool) { return false; }
bool ZorButtons::drawRightArrow(bool) { return false; }
void ZorButtons::refreshArrowRegions() {}
void ZorButtons::shadePanel(int, int, int, int) {}
