/*
 * Software drawing toolkit for the procedural art generator. It does colour math on
 * double-precision Rgb in 0..1, packs colours to 0xAARRGGBB words, blends pixels with alpha or
 * adds them as light, provides value noise and fbm, fills signed-distance shapes with anti-aliased
 * edges, and draws text. Every shape, gradient and text routine ends in blendPixel or addPixel,
 * which clip to the surface, so callers may pass off-canvas coordinates. Text comes from the
 * SDL_gfx 8x8 font: glyphRows captures it once as bit rows, hiResGlyph upscales those to 32x32,
 * textMask supersamples them into coverage masks, and drawStyledText layers dilated, shifted and
 * blurred copies of those masks.
 */
#include "gen/canvas.h"

#include <SDL/SDL_gfxPrimitives.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace gen {
namespace {
// These masks match the layout pack writes: alpha in the top byte, then red, green and blue.
constexpr uint32_t kRMask = 0x00FF0000u, kGMask = 0x0000FF00u, kBMask = 0x000000FFu,
                   kAMask = 0xFF000000u;
constexpr double kTwoPi = 6.283185307179586;

double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Clamps to 0..1 and rounds to nearest, e.g. 0.5 gives 128.
uint8_t to8(double v) { return static_cast<uint8_t>(clamp01(v) * 255.0 + 0.5); }

// Integer lattice hash whose products wrap modulo 2^32, so negative coordinates work. The same (x,
// y, seed) always yields the same value, which makes noise and grain reproducible per seed.
uint32_t hash2(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
}  // namespace

Rgb rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
Rgb mix(const Rgb& a, const Rgb& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb scale(const Rgb& c, double k) { return {c.r * k, c.g * k, c.b * k}; }
Rgb add(const Rgb& a, const Rgb& b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

// Each channel is a + b*cos(2π(c*t + d)); with a = b = 0.5 a channel swings over 0..1 with period
// 1/c in t. The result is unclamped; pack clamps later.
Rgb cosPalette(double t, const Rgb& a, const Rgb& b, const Rgb& c, const Rgb& d) {
  return {a.r + b.r * std::cos(kTwoPi * (c.r * t + d.r)),
          a.g + b.g * std::cos(kTwoPi * (c.g * t + d.g)),
          a.b + b.b * std::cos(kTwoPi * (c.b * t + d.b))};
}

// Scales t to a segment index, e.g. 3 stops and t = 0.75 give 1.5, so i = 1 and the colour is
// halfway from stop 1 to stop 2. The min keeps t = 1 on the last segment with fraction 1 instead
// of reading past the end.
Rgb gradient(const std::vector<Rgb>& stops, double t) {
  if (stops.empty()) return {};
  if (stops.size() == 1) return stops[0];
  t = clamp01(t) * static_cast<double>(stops.size() - 1);
  size_t i = std::min(static_cast<size_t>(t), stops.size() - 2);
  return mix(stops[i], stops[i + 1], t - static_cast<double>(i));
}

// Hue wraps through floor, so 1.25 equals 0.25. r, g and b are piecewise-linear hue ramps: h = 0
// gives r = 1, g = 0, b = 0 (red). s then pulls toward white and v scales brightness.
Rgb hsv(double h, double s, double v) {
  h = h - std::floor(h);
  double r = clamp01(std::fabs(h * 6 - 3) - 1);
  double g = clamp01(2 - std::fabs(h * 6 - 2));
  double b = clamp01(2 - std::fabs(h * 6 - 4));
  return {v * (1 - s + s * r), v * (1 - s + s * g), v * (1 - s + s * b)};
}

// Creates a 32-bit software surface in the ARGB layout above; without alpha, Amask is 0 and the
// top byte carries no meaning. Pixels start at 0: black, and fully transparent when alpha is on.
SDL_Surface* newSurface(int w, int h, bool alpha) {
  SDL_Surface* s =
      SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, kRMask, kGMask, kBMask, alpha ? kAMask : 0);
  if (s) SDL_FillRect(s, nullptr, alpha ? 0 : 0);
  return s;
}

uint32_t pack(const Rgb& c, double alpha) {
  return (static_cast<uint32_t>(to8(alpha)) << 24) | (static_cast<uint32_t>(to8(c.r)) << 16) |
         (static_cast<uint32_t>(to8(c.g)) << 8) | to8(c.b);
}
Rgb unpack(uint32_t p) { return rgb((p >> 16) & 255, (p >> 8) & 255, p & 255); }
double alphaOf(uint32_t p) { return ((p >> 24) & 255) / 255.0; }

// Skips off-surface pixels and non-positive a. On an opaque surface it lerps toward c and clears
// the top byte. With alpha it composites non-premultiplied "over": out alpha is a + da(1-a), and
// colours are weighted by their alpha share, then divided by oa. For example, a = 0.5 on a
// transparent pixel gives oa = 0.5 and exactly c, so old colour cannot darken it.
void blendPixel(SDL_Surface* s, int x, int y, const Rgb& c, double a) {
  if (x < 0 || y < 0 || x >= s->w || y >= s->h || a <= 0) return;
  a = clamp01(a);
  uint32_t& p = row(s, y)[x];
  if (!s->format->Amask) {
    p = pack(mix(unpack(p), c, a), 1.0) & 0x00FFFFFFu;
    return;
  }
  double da = alphaOf(p);
  double oa = a + da * (1 - a);
  if (oa <= 0) return;
  Rgb d = unpack(p);
  Rgb o = {(c.r * a + d.r * da * (1 - a)) / oa, (c.g * a + d.g * da * (1 - a)) / oa,
           (c.b * a + d.b * da * (1 - a)) / oa};
  p = pack(o, oa);
}

// Additive light: adds c*k to the existing colour, saturating at 255 through pack's clamp, and
// keeps the original alpha byte.
void addPixel(SDL_Surface* s, int x, int y, const Rgb& c, double k) {
  if (x < 0 || y < 0 || x >= s->w || y >= s->h || k <= 0) return;
  uint32_t& p = row(s, y)[x];
  uint32_t a = p & kAMask;
  p = (pack(add(unpack(p), scale(c, k)), 0) & 0x00FFFFFFu) | a;
}

// Loop bounds are clipped first, so an oversized rectangle costs only its visible area.
void fillRect(SDL_Surface* s, int x, int y, int w, int h, const Rgb& c, double a) {
  for (int j = std::max(0, y); j < std::min(s->h, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(s->w, x + w); ++i) blendPixel(s, i, j, c, a);
}

// Row j uses t = j/(h-1), so the first row is the first stop and the last row the last stop; h = 1
// uses t = 0.
void verticalGradient(SDL_Surface* s, int x, int y, int w, int h, const std::vector<Rgb>& stops,
                      double a) {
  for (int j = 0; j < h; ++j) {
    Rgb c = gradient(stops, h > 1 ? j / double(h - 1) : 0);
    for (int i = 0; i < w; ++i) blendPixel(s, x + i, y + j, c, a);
  }
}

// Random 16-bit values at integer corners, scaled to 0..1, are bilinearly interpolated with
// smoothstep weights. The result stays in 0..1 and equals the corner value at integer points; fx =
// 0.5 gives sx = 0.5.
double valueNoise(double x, double y, uint32_t seed) {
  int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  double fx = x - xi, fy = y - yi;
  auto h = [&](int i, int j) { return (hash2(xi + i, yi + j, seed) & 0xFFFF) / 65535.0; };
  double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  double a = h(0, 0) + (h(1, 0) - h(0, 0)) * sx;
  double b = h(0, 1) + (h(1, 1) - h(0, 1)) * sx;
  return a + (b - a) * sy;
}

// Octaves halve in amplitude, scale frequency by 2.03 with offsets so lattices do not line up, and
// use a distinct seed each. Dividing by norm (0.875 for 3 octaves) keeps the sum in 0..1.
double fbm(double x, double y, int octaves, uint32_t seed) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * valueNoise(x, y, seed + static_cast<uint32_t>(i) * 101u);
    norm += amp;
    x = x * 2.03 + 17.1;
    y = y * 2.03 - 9.7;
    amp *= 0.5;
  }
  return sum / norm;
}

// Maps the 16-bit hash to -1..1: 0 gives -1 and 65535 gives 1.
double grain(int x, int y, uint32_t seed) { return (hash2(x, y, seed) & 0xFFFF) / 32767.5 - 1.0; }

// Adds the same offset to all three channels, giving monochrome grain, and preserves each pixel's
// alpha byte.
void addGrain(SDL_Surface* s, double amount, uint32_t seed) {
  for (int y = 0; y < s->h; ++y) {
    uint32_t* r = row(s, y);
    for (int x = 0; x < s->w; ++x) {
      double g = grain(x, y, seed) * amount;
      Rgb c = add(unpack(r[x]), {g, g, g});
      r[x] = (pack(c, 0) & 0x00FFFFFFu) | (r[x] & kAMask);
    }
  }
}

// Signed distance to a box centred at (cx, cy) with half extents hw, hh and corners rounded by r;
// negative inside.
double sdRoundBox(double px, double py, double cx, double cy, double hw, double hh, double r) {
  double qx = std::fabs(px - cx) - hw + r, qy = std::fabs(py - cy) - hh + r;
  double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r;
}

// Projects p onto the segment and clamps the parameter so points beyond an end measure to that
// endpoint.
double sdSegment(double px, double py, double ax, double ay, double bx, double by) {
  double pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
  double h = clamp01((pax * bax + pay * bay) / (bax * bax + bay * bay));
  double dx = pax - bax * h, dy = pay - bay * h;
  return std::sqrt(dx * dx + dy * dy);
}

// v holds three x,y pairs. The distance is to the nearest edge and is negated when the point lies
// on the same side of all three edges, so either winding works.
double sdTriangle(double px, double py, const double v[6]) {
  double d = 1e9;
  int sign = 0;
  for (int i = 0; i < 3; ++i) {
    int j = (i + 1) % 3;
    d = std::min(d, sdSegment(px, py, v[2 * i], v[2 * i + 1], v[2 * j], v[2 * j + 1]));
    double cross = (v[2 * j] - v[2 * i]) * (py - v[2 * i + 1]) -
                   (v[2 * j + 1] - v[2 * i + 1]) * (px - v[2 * i]);
    sign += cross > 0 ? 1 : -1;
  }
  return (sign == 3 || sign == -3) ? -d : d;
}

// Samples sd at pixel centres inside the clipped box [x0,x1)×[y0,y1). Coverage 0.5-d gives a
// one-pixel anti-aliased rim: d ≤ -0.5 is full, d = 0 is half, d ≥ 0.5 is empty.
void fillShape(SDL_Surface* s, int x0, int y0, int x1, int y1,
               const std::function<double(double, double)>& sd, const ShadeFn& shade,
               double alpha) {
  for (int y = std::max(0, y0); y < std::min(s->h, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(s->w, x1); ++x) {
      double d = sd(x + 0.5, y + 0.5);
      double cov = clamp01(0.5 - d);
      if (cov > 0) blendPixel(s, x, y, shade(x + 0.5, y + 0.5), cov * alpha);
    }
}

// Adds a Gaussian falloff exp(-1.5·d²/radius²). The scanned square reaches 3 radii plus a pixel,
// where the weight is about exp(-13.5), so the cut-off is invisible.
void glowDot(SDL_Surface* s, double cx, double cy, double radius, const Rgb& c, double k) {
  int r = static_cast<int>(radius * 3) + 1;
  for (int y = static_cast<int>(cy) - r; y <= static_cast<int>(cy) + r; ++y)
    for (int x = static_cast<int>(cx) - r; x <= static_cast<int>(cx) + r; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      double d2 = (dx * dx + dy * dy) / (radius * radius);
      addPixel(s, x, y, c, k * std::exp(-d2 * 1.5));
    }
}

// On first call, draws all 256 characters in white on an 8x8 scratch surface with characterRGBA
// and records lit pixels; bit 7 is the leftmost column. The table then serves every later call.
const uint8_t* glyphRows(unsigned char c) {
  static std::array<std::array<uint8_t, 8>, 256> rows{};
  static bool ready = false;
  if (!ready) {
    SDL_Surface* cell = newSurface(8, 8);
    for (int ch = 0; ch < 256; ++ch) {
      SDL_FillRect(cell, nullptr, 0);
      characterRGBA(cell, 0, 0, static_cast<char>(ch), 255, 255, 255, 255);
      for (int y = 0; y < 8; ++y) {
        uint8_t bits = 0;
        for (int x = 0; x < 8; ++x)
          if (row(cell, y)[x] & 0x00FFFFFFu) bits |= static_cast<uint8_t>(0x80 >> x);
        rows[ch][y] = bits;
      }
    }
    SDL_FreeSurface(cell);
    ready = true;
  }
  return rows[c].data();
}

namespace {
// Scale2x: doubles a binary bitmap, rounding its diagonal steps.
std::vector<uint8_t> scale2x(const std::vector<uint8_t>& src, int n) {
  // The output is 2n×2n; at() clamps coordinates so edge pixels repeat outward.
  std::vector<uint8_t> out(static_cast<size_t>(4 * n * n));
  auto at = [&](int x, int y) -> uint8_t {
    x = std::clamp(x, 0, n - 1);
    y = std::clamp(y, 0, n - 1);
    return src[static_cast<size_t>(y * n + x)];
  };
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      uint8_t p = at(x, y), a = at(x, y - 1), b = at(x + 1, y), c = at(x - 1, y), d = at(x, y + 1);
      // Each quadrant takes a neighbour's value only where its two adjacent neighbours agree and
      // the opposite ones differ, which fills in staircase corners.
      uint8_t e0 = (c == a && c != d && a != b) ? a : p;
      uint8_t e1 = (a == b && a != c && b != d) ? b : p;
      uint8_t e2 = (d == c && d != b && c != a) ? c : p;
      uint8_t e3 = (b == d && b != a && d != c) ? d : p;
      // o is the top-left of the pixel's 2x2 block in the 2n-wide output; adding 2n steps to the
      // next row.
      size_t o = static_cast<size_t>(2 * y * 2 * n + 2 * x);
      out[o] = e0;
      out[o + 1] = e1;
      out[o + 2 * n] = e2;
      out[o + 2 * n + 1] = e3;
    }
  return out;
}

constexpr int kHiRes = 32;
// Builds each character's 32x32 bitmap lazily from the 8x8 rows through two Scale2x passes (8 → 16
// → 32) and caches it.
const std::vector<uint8_t>& hiResGlyph(unsigned char c) {
  static std::array<std::vector<uint8_t>, 256> cache;
  std::vector<uint8_t>& g = cache[c];
  if (g.empty()) {
    std::vector<uint8_t> b(64);
    const uint8_t* rows = glyphRows(c);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) b[static_cast<size_t>(y * 8 + x)] = (rows[y] >> (7 - x)) & 1;
    g = scale2x(scale2x(b, 8), 16);
  }
  return g;
}
}  // namespace

// Width is n*advance minus the trailing gap, so the last glyph is gw wide, plus pad on each side.
// Each pixel averages 4x4 subsamples mapped into the 32x32 glyph: with gw = 16, x = 0, sx = 0 maps
// to 0.25, so hx = 0. Taking the max keeps the stronger coverage where glyphs overlap.
Mask textMask(const std::string& text, int gw, int gh, int advance, int pad) {
  int n = static_cast<int>(text.size());
  Mask m(std::max(1, n * advance - (advance - gw)) + 2 * pad, gh + 2 * pad);
  constexpr int kSub = 4;
  for (int i = 0; i < n; ++i) {
    const std::vector<uint8_t>& g = hiResGlyph(static_cast<unsigned char>(text[i]));
    int ox = pad + i * advance;
    for (int y = 0; y < gh; ++y)
      for (int x = 0; x < gw; ++x) {
        int hits = 0;
        for (int sy = 0; sy < kSub; ++sy)
          for (int sx = 0; sx < kSub; ++sx) {
            int hx = static_cast<int>((x + (sx + 0.5) / kSub) * kHiRes / gw);
            int hy = static_cast<int>((y + (sy + 0.5) / kSub) * kHiRes / gh);
            hits += g[static_cast<size_t>(hy * kHiRes + hx)];
          }
        float& v = m.ref(ox + x, pad + y);
        v = std::max(v, hits / float(kSub * kSub));
      }
  }
  return m;
}

// Grows the mask with a disc whose rim fades: weight 1 within radius-0.5, falling to 0 at
// radius+0.5, which anti-aliases outline edges.
Mask dilate(const Mask& m, int radius) {
  Mask out(m.w, m.h);
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x) {
      float best = 0;
      for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
          double d = std::sqrt(double(dx * dx + dy * dy));
          if (d > radius + 0.5) continue;
          float w = static_cast<float>(clamp01(radius + 0.5 - d));
          best = std::max(best, m.at(x + dx, y + dy) * w);
        }
      out.ref(x, y) = best;
    }
  return out;
}

// Runs a separable box filter twice, horizontal into b then vertical back into a; the repeat
// smooths the box shape. Each sum is divided by the full window 2r+1.
Mask blur(const Mask& m, int radius) {
  Mask a = m, b(m.w, m.h);
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = 0; y < m.h; ++y)
      for (int x = 0; x < m.w; ++x) {
        float s = 0;
        for (int d = -radius; d <= radius; ++d) s += a.at(x + d, y);
        b.ref(x, y) = s / (2 * radius + 1);
      }
    for (int y = 0; y < m.h; ++y)
      for (int x = 0; x < m.w; ++x) {
        float s = 0;
        for (int d = -radius; d <= radius; ++d) s += b.at(x, y + d);
        a.ref(x, y) = s / (2 * radius + 1);
      }
  }
  return a;
}

// Moves content by (+dx, +dy).
Mask shifted(const Mask& m, int dx, int dy) {
  Mask out(m.w, m.h);
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x) out.ref(x, y) = m.at(x - dx, y - dy);
  return out;
}

// Matches textMask's width without padding: "AB" with advance 18 and gw 16 gives 36 - 2 = 34.
int textWidth(const std::string& text, const TextStyle& st) {
  return text.empty() ? 0 : static_cast<int>(text.size()) * st.advance - (st.advance - st.gw);
}

void drawStyledText(SDL_Surface* s, int x, int y, const std::string& text, const TextStyle& st) {
  if (text.empty()) return;
  // pad must fit the farthest effect (outline plus shadow offset, or twice the glow radius) so
  // nothing clips. All masks share fill's size and origin, so one loop composites glow, shadow,
  // outline and then fill on top; x, y is the glyph box corner.
  int pad = std::max({st.outlineRadius + st.shadowOffset, st.glowRadius * 2, 1}) + 1;
  Mask fill = textMask(text, st.gw, st.gh, st.advance, pad);
  Mask outline = st.outlineRadius > 0 ? dilate(fill, st.outlineRadius) : fill;
  Mask shadow = st.shadowOffset > 0 ? shifted(outline, st.shadowOffset, st.shadowOffset) : Mask();
  Mask glow = st.glowRadius > 0 ? blur(dilate(fill, 1), st.glowRadius) : Mask();
  int ox = x - pad, oy = y - pad;
  for (int j = 0; j < fill.h; ++j)
    for (int i = 0; i < fill.w; ++i) {
      int px = ox + i, py = oy + j;
      if (st.glowRadius > 0) addPixel(s, px, py, st.glow, glow.at(i, j) * st.glowStrength);
      if (st.shadowOffset > 0) blendPixel(s, px, py, st.shadow, shadow.at(i, j) * st.shadowAlpha);
      if (st.outlineRadius > 0) blendPixel(s, px, py, st.outline, outline.at(i, j));
      float f = fill.at(i, j);
      if (f <= 0) continue;
      // t runs from 0 at the glyph top to 1 at its bottom, ignoring pad. The highlight is a
      // Gaussian band at 42% height: t = 0.42 gives 1, t = 0.48 about 0.37.
      double t = (j - pad + 0.5) / st.gh;
      Rgb c = gradient(st.fill, t);
      if (st.highlight > 0) {
        double band = std::exp(-std::pow((t - 0.42) / 0.06, 2));
        c = mix(c, rgb(255, 255, 255), band * st.highlight);
      }
      blendPixel(s, px, py, c, f);
    }
}

// Each lit font bit becomes a scale×scale block, and characters sit 8*scale apart.
void drawPlainText(SDL_Surface* s, int x, int y, const std::string& text, const Rgb& c,
                   int scale, double a) {
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* rows = glyphRows(static_cast<unsigned char>(text[i]));
    for (int gy = 0; gy < 8; ++gy)
      for (int gx = 0; gx < 8; ++gx)
        if ((rows[gy] >> (7 - gx)) & 1)
          fillRect(s, x + (static_cast<int>(i) * 8 + gx) * scale, y + gy * scale, scale, scale, c,
                   a);
  }
}

// Converts any surface to the 0xAARRGGBB layout; the caller owns the result, which is null if
// conversion fails. Pixels from a source without alpha are forced fully opaque.
SDL_Surface* toArgb(SDL_Surface* src) {
  SDL_PixelFormat f{};
  f.BitsPerPixel = 32;
  f.BytesPerPixel = 4;
  f.Rmask = kRMask;
  f.Gmask = kGMask;
  f.Bmask = kBMask;
  f.Amask = kAMask;
  f.Rshift = 16;
  f.Gshift = 8;
  f.Bshift = 0;
  f.Ashift = 24;
  f.alpha = 255;
  SDL_Surface* out = SDL_ConvertSurface(src, &f, SDL_SWSURFACE);
  if (out && !src->format->Amask) {
    for (int y = 0; y < out->h; ++y)
      for (int x = 0; x < out->w; ++x) row(out, y)[x] |= kAMask;
  }
  return out;
}

}  // namespace gen
