#include "platform/window_icon.h"

void setWindowIcon() {}
void setArrowCursor() {}
