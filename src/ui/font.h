#pragma once
#include <SDL/SDL.h>
#include <string>

// A fixed-grid bitmap font: cells laid out row by row in code order from the space on.
class ZorFont {
 public:
  // Loads the BMP at `path`; prints "Error Loading Font Image!" and exits (code 0) on failure.
  void load(const std::string& path, int cellWidth, int cellHeight, int rows, int columns);
  void drawChar(unsigned char code, Sint16 x, Sint16 y, SDL_Surface* target);

  SDL_Surface* image = nullptr;
  SDL_Surface* bitmap = nullptr;
  int cellWidth = 0;
  int cellHeight = 0;
  signed char firstChar = 32;
  int rows = 0;
  int columns = 0;
  SDL_Rect source{0, 0, 0, 0};
  SDL_Rect destination{0, 0, 0, 0};
};

// Draws `text` from (x, y) to the right with a copy of `font`, one cell per byte.
void drawText(Sint16 x, Sint16 y, const char* text, ZorFont font, SDL_Surface* target);
