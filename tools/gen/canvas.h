#pragma once
// Drawing helpers shared by the generator's artwork: colours, noise, anti-aliased shapes and
// styled text built from SDL_gfx's 8x8 font. Every surface here is 32-bit ARGB.
#include <SDL/SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gen {

// A small deterministic generator (xorshift-multiply); the same seed gives the same stream.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) { next(); }
  uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_ * 1664525u + 1013904223u;
  }
  double unit() { return (next() >> 8) * (1.0 / 16777216.0); }
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n)); }

 private:
  uint32_t state_;
};

struct Rgb {
  double r = 0, g = 0, b = 0;  // 0..1
};

Rgb rgb(int r, int g, int b);
Rgb mix(const Rgb& a, const Rgb& b, double t);
Rgb scale(const Rgb& c, double k);
Rgb add(const Rgb& a, const Rgb& b);
// A cosine palette: a + b * cos(2 pi (c t + d)).
Rgb cosPalette(double t, const Rgb& a, const Rgb& b, const Rgb& c, const Rgb& d);
// Piecewise-linear palette through evenly spaced stops, t in 0..1.
Rgb gradient(const std::vector<Rgb>& stops, double t);
Rgb hsv(double h, double s, double v);

// Surfaces: opaque ones have no alpha mask, the others keep per-pixel alpha.
SDL_Surface* newSurface(int w, int h, bool alpha = false);
inline uint32_t* row(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}
uint32_t pack(const Rgb& c, double alpha = 1.0);
Rgb unpack(uint32_t p);
double alphaOf(uint32_t p);
// Blends colour c with coverage a (0..1) over the pixel; on alpha surfaces it composites "over".
void blendPixel(SDL_Surface* s, int x, int y, const Rgb& c, double a);
void addPixel(SDL_Surface* s, int x, int y, const Rgb& c, double k);
void fillRect(SDL_Surface* s, int x, int y, int w, int h, const Rgb& c, double a = 1.0);
void verticalGradient(SDL_Surface* s, int x, int y, int w, int h, const std::vector<Rgb>& stops,
                      double a = 1.0);

// Value noise and fractal noise in 0..1.
double valueNoise(double x, double y, uint32_t seed);
double fbm(double x, double y, int octaves, uint32_t seed);
// Fine grain: a pixel-hash in -1..1.
double grain(int x, int y, uint32_t seed);
void addGrain(SDL_Surface* s, double amount, uint32_t seed);

// Signed distances (negative inside) and shape filling with anti-aliased edges.
double sdRoundBox(double px, double py, double cx, double cy, double hw, double hh, double r);
double sdSegment(double px, double py, double ax, double ay, double bx, double by);
double sdTriangle(double px, double py, const double v[6]);
using ShadeFn = std::function<Rgb(double x, double y)>;
// Fills the shape given by the distance function inside the box (x0,y0)-(x1,y1).
void fillShape(SDL_Surface* s, int x0, int y0, int x1, int y1,
               const std::function<double(double, double)>& sd, const ShadeFn& shade,
               double alpha = 1.0);
void glowDot(SDL_Surface* s, double cx, double cy, double radius, const Rgb& c, double k);

// A coverage mask (0..1), the working form of text and shapes before they are styled.
struct Mask {
  int w = 0, h = 0;
  std::vector<float> v;
  Mask() = default;
  Mask(int width, int height) : w(width), h(height), v(static_cast<size_t>(width) * height, 0.f) {}
  float at(int x, int y) const {
    return (x < 0 || y < 0 || x >= w || y >= h) ? 0.f : v[static_cast<size_t>(y) * w + x];
  }
  float& ref(int x, int y) { return v[static_cast<size_t>(y) * w + x]; }
};

// The 8x8 font's rows for one character (bit 7 = left pixel).
const uint8_t* glyphRows(unsigned char c);
// Renders text into a mask, each glyph scaled to gw x gh pixels with smoothed diagonals,
// advancing `advance` pixels per character, leaving `pad` pixels of border all round.
Mask textMask(const std::string& text, int gw, int gh, int advance, int pad);
Mask dilate(const Mask& m, int radius);
Mask blur(const Mask& m, int radius);
Mask shifted(const Mask& m, int dx, int dy);

struct TextStyle {
  int gw = 8, gh = 8, advance = 9;
  std::vector<Rgb> fill{rgb(255, 255, 255)};  // top to bottom gradient
  Rgb outline = rgb(10, 10, 20);
  int outlineRadius = 0;
  Rgb shadow = rgb(0, 0, 0);
  int shadowOffset = 0;
  double shadowAlpha = 0.7;
  Rgb glow = rgb(0, 0, 0);
  int glowRadius = 0;
  double glowStrength = 0;
  double highlight = 0;  // a bright line across the upper third, chrome style
};
int textWidth(const std::string& text, const TextStyle& st);
// Draws styled text with the glyph box's top-left at (x, y).
void drawStyledText(SDL_Surface* s, int x, int y, const std::string& text, const TextStyle& st);
// Plain 8x8 text (scaled by an integer), one colour.
void drawPlainText(SDL_Surface* s, int x, int y, const std::string& text, const Rgb& c,
                   int scale = 1, double a = 1.0);

// Copies a surface (any format) into a new 32-bit ARGB one.
SDL_Surface* toArgb(SDL_Surface* src);

}  // namespace gen
