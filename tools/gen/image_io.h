#pragma once
// Internal helpers of the picture writers.
#include <SDL/SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gen {
using Colour8 = std::array<uint8_t, 3>;

// Reduces an opaque picture to at most maxColours colours (median cut), with light ordered
// dithering when `dither`. Fills one palette index per pixel, row by row.
void quantise(SDL_Surface* s, int maxColours, bool dither, std::vector<Colour8>& palette,
              std::vector<uint8_t>& indices);

// Writes a C++ header holding the picture as an XPM array named `name`, two characters per
// pixel; pixels with alpha below one half become the colour "None".
bool writeXpmHeader(SDL_Surface* s, const std::string& path, const std::string& name,
                    const std::string& comment, int maxColours);

bool writeFile(const std::string& path, const std::string& bytes);
bool makeDirs(const std::string& path);
}  // namespace gen
