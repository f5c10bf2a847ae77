#pragma once
// Procedural artwork of the demo issue: pictures in several styles and ASCII art.
#include <SDL/SDL.h>

#include <cstdint>
#include <string>

namespace gen {

enum class ArtStyle { Sunset, Plasma, Fractal, Nebula, Bauhaus, Synthwave, Typography, OpArt,
                      Mosaic, Count };

// A picture of the given style; `word` is the lettering of the typography style.
SDL_Surface* makeArtStyle(int width, int height, uint32_t seed, ArtStyle style,
                          const std::string& word = "");

enum class AsciiKind { Shaded, Banner, Scene, Count };
// Text art rendered with the 8x8 font on black: cols x rows characters, 8x8 pixels each.
SDL_Surface* makeAsciiArt(int cols, int rows, uint32_t seed, AsciiKind kind,
                          const std::string& word = "");

}  // namespace gen
