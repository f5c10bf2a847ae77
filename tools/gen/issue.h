#pragma once
// The demo-issue generator: writes a complete magazine issue (artwork, fonts, pictures, tunes)
// and the picture files the tests and the benchmark need. Nothing here needs SDL video.
#include <SDL/SDL.h>

#include <cstdint>
#include <string>

namespace gen {
// Writes the complete demo issue to dir/MAG. False (with a line on standard error) on failure.
bool writeDemoIssue(const std::string& dir);
// Writes only the viewer's own artwork and fonts (magDir/zorResources) and magDir/INFO/zor.png.
bool writeResources(const std::string& magDir);

// Picture writers. The surface may have any pixel format; alpha is kept by PNG when present.
bool savePng(SDL_Surface* s, const std::string& path);
bool saveJpeg(SDL_Surface* s, const std::string& path, int quality = 90);
bool saveGif(SDL_Surface* s, const std::string& path);  // quantised to 256 colours
bool saveBmp(SDL_Surface* s, const std::string& path);
bool savePcx(SDL_Surface* s, const std::string& path);
bool saveTga(SDL_Surface* s, const std::string& path);

// A 32-bit opaque picture of procedural art; the same seed and size give the same pixels.
SDL_Surface* makeArt(int width, int height, uint32_t seed);

// An issue of about `pictures` pictures in dir/MAG for measuring the start-up: a realistic mix
// of sizes (mostly 640x480 to 1280x1024, some 1920x1080, some tall) and of PNG, JPEG, GIF, BMP.
bool writeLargeIssue(const std::string& dir, int pictures);

// Rewrites the two embedded XPM pictures of the viewer below srcDir (the src folder).
bool writeXpmHeaders(const std::string& srcDir);
}  // namespace gen
