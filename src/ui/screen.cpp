#include "ui/screen.h"

bool ZorScreen::init(bool) { return false; }
int blitAt(Sint16, Sint16, SDL_Surface*, SDL_Surface*) { return 0; }
int blitToScreen(SDL_Surface*, ZorScreen*, Sint16, Sint16, Uint16, Uint16, Sint16) { return 0; }
void presentScreen(ZorScreen* screen) { SDL_Flip(screen->surface); }
