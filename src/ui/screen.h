#pragma once
#include <SDL/SDL.h>

#include "ui/font.h"

namespace screenlayout {
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kDepth = 32;
constexpr const char* kCaption = "zOr discmag";
}  // namespace screenlayout

// The window (or full-screen mode), its surface, the page background and the two fonts.
class ZorScreen {
 public:
  // Opens the window or mode and loads background and fonts. False when SDL or the mode fails;
  // a missing background or font ends the process.
  bool init(bool fullScreen);

  SDL_Surface* surface = nullptr;
  SDL_Surface* background = nullptr;
  ZorFont largeFont;
  ZorFont smallFont;
};

// Copies the whole of `source` onto `target` with its top-left corner at (x, y).
int blitAt(Sint16 x, Sint16 y, SDL_Surface* source, SDL_Surface* target);
// Copies the rectangle (0, sourceY, width, height) of `source` to (x, y) on the screen surface.
int blitToScreen(SDL_Surface* source, ZorScreen* screen, Sint16 x, Sint16 y, Uint16 width, Uint16 height,
                 Sint16 sourceY);
// Presents the screen surface.
void presentScreen(ZorScreen* screen);
