#include "ui/font.h"

void ZorFont::load(const std::string&, int, int, int, int) {}
void ZorFont::drawChar(unsigned char, Sint16, Sint16, SDL_Surface*) {}
void drawText(Sint16, Sint16, const char*, ZorFont, SDL_Surface*) {}
