/*
 * Draws text with a fixed-grid bitmap font loaded from a BMP. load keeps both the loaded bitmap
 * and a display-format copy, and drawChar finds a code's cell by walking the grid in code order
 * from the first character. drawText draws one cell per byte, moving right by the cell width.
 */
#include "ui/font.h"

#include <cstdio>
#include <cstdlib>

namespace {
[[noreturn]] void fontFailure() {
  std::fputs("Error Loading Font Image!\n", stdout);
  std::fflush(stdout);
  std::exit(0);
}
}  // namespace

void ZorFont::load(const std::string& path, int cellW, int cellH, int rowCount, int columnCount) {
  SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
  bitmap = stream ? SDL_LoadBMP_RW(stream, 1) : nullptr;
  // Either failure ends the program through fontFailure.
  if (!bitmap) fontFailure();
  image = SDL_DisplayFormat(bitmap);
  if (!image) fontFailure();
  firstChar = 32;
  cellWidth = cellW;
  cellHeight = cellH;
  rows = rowCount;
  columns = columnCount;
  source = SDL_Rect{0, 0, static_cast<Uint16>(cellWidth), static_cast<Uint16>(cellHeight)};
}

void ZorFont::drawChar(unsigned char code, Sint16 x, Sint16 y, SDL_Surface* target) {
  destination.x = x;
  destination.y = y;
  // Codes are compared as signed bytes, so 128..255 never match and fall below the grid.
  const signed char wanted = static_cast<signed char>(code);
  signed char running = firstChar;
  int sourceX = 0;
  int sourceY = 0;
  bool found = false;
  // Each cell that does not match moves one cell width right, and each row that does not match
  // moves one cell height down; with 16 columns, 'A' (33 past the space) is found in row 2, column
  // 1.
  for (int row = 0; row < rows && !found; ++row) {
    for (int column = 0; column < columns; ++column) {
      if (running == wanted) {
        found = true;
        break;
      }
      sourceX += cellWidth;
      ++running;
    }
    if (!found) {
      sourceX = 0;
      sourceY += cellHeight;
    }
  }
  // An unmatched code leaves the source one row below the last grid row.
  source.x = static_cast<Sint16>(sourceX);
  source.y = static_cast<Sint16>(sourceY);
  source.w = static_cast<Uint16>(cellWidth);
  source.h = static_cast<Uint16>(cellHeight);
  SDL_UpperBlit(image, &source, target, &destination);
}

// `font` is a copy, so the source and destination rectangles drawChar changes are the copy's and
// not the caller's.
void drawText(Sint16 x, Sint16 y, const char* text, ZorFont font, SDL_Surface* target) {
  if (!text || !font.image) return;
  for (const char* p = text; *p; ++p) {
    font.drawChar(static_cast<unsigned char>(*p), x, y, target);
    x = static_cast<Sint16>(x + font.cellWidth);
  }
}
