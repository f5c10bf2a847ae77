#pragma once
// The viewer's own artwork, as surfaces (the caller frees them).
#include <SDL/SDL.h>

namespace gen {
SDL_Surface* makePageBackground();  // zor.jpg, 1024x768
SDL_Surface* makeLargeFont();       // 275.bmp, 320x168
SDL_Surface* makeSmallFont();       // 164.bmp, 320x40
}  // namespace gen
