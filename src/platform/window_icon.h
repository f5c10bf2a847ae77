#pragma once

// Sets the viewer's own icon on the window to come; call before SDL_SetVideoMode.
void setWindowIcon();
// Makes the mouse cursor over the window the standard arrow.
void setArrowCursor();
