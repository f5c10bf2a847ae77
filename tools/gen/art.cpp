/*
 * Generates procedural pictures for the demo issue. makeArt picks a style from the seed, and
 * makeAsciiArt fills a character grid that is then drawn as 8 x 8 glyphs. Every random draw comes
 * from one Rng built from the seed, so the order of draws inside a style is part of its output;
 * reordering rng calls changes the picture. Styles write packed pixels straight into the surface
 * rows with the top byte cleared, and most finish with a vignette or a grain pass. The shaded
 * ASCII kind renders a colour style at three times the grid size and reduces each 3 x 3 block to
 * one character.
 */
#include "gen/art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "gen/canvas.h"
#include "gen/issue.h"

namespace gen {
namespace {
constexpr double kPi = 3.141592653589793;

using Palette = std::vector<Rgb>;

// Hand-picked palettes, dark to light.
const std::vector<Palette>& palettes() {
  static const std::vector<Palette> p = {
      {rgb(27, 16, 53), rgb(74, 27, 92), rgb(168, 50, 110), rgb(240, 122, 91), rgb(255, 210, 138)},
      {rgb(3, 25, 38), rgb(11, 79, 108), rgb(32, 164, 176), rgb(167, 232, 223), rgb(244, 241, 222)},
      {rgb(11, 29, 20), rgb(30, 61, 47), rgb(79, 121, 66), rgb(201, 180, 88), rgb(242, 232, 207)},
      {rgb(18, 11, 11), rgb(92, 26, 27), rgb(184, 59, 30), rgb(242, 143, 59), rgb(255, 226, 154)},
      {rgb(10, 15, 36), rgb(44, 62, 122), rgb(95, 143, 208), rgb(184, 216, 245), rgb(255, 255, 255)},
      {rgb(13, 2, 33), rgb(38, 20, 71), rgb(255, 42, 109), rgb(5, 217, 232), rgb(209, 247, 255)},
      {rgb(43, 19, 49), rgb(122, 48, 108), rgb(232, 106, 146), rgb(247, 197, 159), rgb(249, 244, 232)},
      {rgb(20, 12, 40), rgb(60, 30, 90), rgb(220, 90, 60), rgb(250, 180, 60), rgb(255, 240, 200)},
  };
  return p;
}

const Palette& pickPalette(Rng& rng) {
  const auto& all = palettes();
  return all[static_cast<size_t>(rng.below(static_cast<int>(all.size())))];
}

// Smoothstep: 0 below e0, 1 above e1, and eased in between, giving 0.5 at the midpoint. e0 and e1
// must differ.
double smooth(double e0, double e1, double x) {
  double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

void vignette(SDL_Surface* s, double strength) {
  // rr is the squared distance from the centre to a corner, so d runs from 0 at the centre to 1 at
  // the corners. With strength 0.35, a corner keeps 65% of its brightness. Halfway to a corner, d
  // is 0.25 and the pixel keeps 1 - 0.35 * 0.0625, about 98%.
  double cx = s->w / 2.0, cy = s->h / 2.0, rr = cx * cx + cy * cy;
  for (int y = 0; y < s->h; ++y) {
    uint32_t* r = row(s, y);
    for (int x = 0; x < s->w; ++x) {
      double d = ((x - cx) * (x - cx) + (y - cy) * (y - cy)) / rr;
      r[x] = pack(scale(unpack(r[x]), 1 - strength * d * d), 0) & 0x00FFFFFFu;
    }
  }
}

void stars(SDL_Surface* s, Rng& rng, int count, int yMax, double bright) {
  for (int i = 0; i < count; ++i) {
    // yMax keeps the stars above a given row; sunset passes half the horizon.
    double x = rng.range(0, s->w), y = rng.range(0, yMax);
    double k = rng.unit();
    Rgb c = mix(rgb(180, 200, 255), rgb(255, 230, 200), rng.unit());
    // Stars with k above 0.97 become soft glows. The rest are single added pixels whose strength
    // grows with k.
    if (k > 0.97)
      glowDot(s, x, y, 2.2, c, bright);
    else
      addPixel(s, static_cast<int>(x), static_cast<int>(y), c, bright * (0.25 + 0.6 * k));
  }
}

// --- styles ---------------------------------------------------------------------------------

void sunset(SDL_Surface* s, Rng& rng, uint32_t seed) {
  const Palette& p = pickPalette(rng);
  const int w = s->w, h = s->h;
  const bool water = rng.unit() < 0.5;
  // Water scenes put the horizon higher, at 52 to 62% of the height, to leave room for the
  // reflection. Land scenes put it at 62 to 74%.
  const int horizon = static_cast<int>(h * (water ? rng.range(0.52, 0.62) : rng.range(0.62, 0.74)));
  Palette sky = {p[0], p[1], p[2], p[3], p[4]};
  for (int y = 0; y < h; ++y) {
    // y / horizon is clamped to 1, so every row below the horizon gets the last sky stop. The 1.3
    // power keeps the darker stops longer.
    Rgb c = gradient(sky, std::pow(std::min(1.0, y / double(horizon)), 1.3));
    for (int x = 0; x < w; ++x) row(s, y)[x] = pack(c, 0) & 0xFFFFFFu;
  }
  // One star per 900 pixels, all in the upper half of the sky.
  stars(s, rng, w * h / 900, horizon / 2, 0.8);
  const double sunX = w * rng.range(0.25, 0.75), sunR = std::min(w, h) * rng.range(0.07, 0.13);
  const double sunY = horizon - h * 0.2 - sunR * rng.range(0.0, 1.2);  // clear of the ridges
  glowDot(s, sunX, sunY, sunR * 2.4, p[3], 0.35);
  // The sun's box is cut at the horizon, so only its upper part is drawn there.
  fillShape(s, static_cast<int>(sunX - sunR - 2), static_cast<int>(sunY - sunR - 2),
            static_cast<int>(sunX + sunR + 2), std::min(horizon, static_cast<int>(sunY + sunR + 2)),
            [&](double x, double y) { return std::hypot(x - sunX, y - sunY) - sunR; },
            [&](double, double y) { return mix(p[4], rgb(255, 255, 240), (sunY + sunR - y) / (2 * sunR)); });
  // There are 4 or 5 ridge layers, drawn from far to near so nearer ridges cover farther ones.
  // layers - 1 is at least 3, so depth never divides by zero.
  const int layers = 4 + rng.below(2);
  for (int l = 0; l < layers; ++l) {
    double depth = double(l) / (layers - 1);  // 0 far, 1 near
    Rgb col = mix(mix(p[2], p[3], 0.3), p[0], 0.25 + 0.7 * depth);
    double base = horizon - (1 - depth) * h * 0.14 - h * 0.02;
    double amp = h * (0.06 + 0.12 * (1 - depth * 0.6));
    double freq = (2.0 + 3 * depth) / w;
    // Each layer gets its own noise seed, so no two ridges share a shape.
    uint32_t ls = seed * 31u + static_cast<uint32_t>(l) * 977u;
    int bottom = water ? horizon : h;
    for (int x = 0; x < w; ++x) {
      double ridge = fbm(x * freq, l * 3.7, 5, ls);
      double top = base - (ridge - 0.35) * amp * 2.2;
      // On land, nearer layers are pushed down and run to the bottom edge. Over water, every layer
      // stops at the horizon.
      if (!water) top += depth * h * 0.18;
      for (int y = std::max(0, static_cast<int>(top)); y < bottom; ++y) {
        // cov antialiases the top pixel of each column by the fraction of that pixel lying below
        // the ridge line.
        double cov = std::clamp(y + 1 - top, 0.0, 1.0);
        double shade = 0.85 + 0.15 * fbm(x * 0.02, y * 0.02, 2, ls + 5);
        Rgb c = scale(mix(col, p[0], std::min(1.0, (y - top) / (h * 0.5)) * 0.5), shade);
        blendPixel(s, x, y, c, cov);
      }
    }
  }
  if (water) {
    for (int y = horizon; y < h; ++y) {
      double t = (y - horizon) / double(h - horizon);
      // Water row y mirrors sky row 2 * horizon - y - 1, so the first water row copies the last
      // sky row. The index is clamped to 0 when the water is deeper than the sky is tall.
      int src = std::max(0, 2 * horizon - y - 1);
      for (int x = 0; x < w; ++x) {
        // The ripple offset grows from about 1.5 px at the horizon to 7.5 px at the bottom.
        double ripple = std::sin(y * 0.9 + std::sin(x * 0.02) * 3) * (1.5 + 6 * t);
        int sx = std::clamp(static_cast<int>(x + ripple), 0, w - 1);
        Rgb c = unpack(row(s, src)[sx]);
        // Reflections are darkened and drift toward the darkest palette colour with depth.
        c = mix(scale(c, 0.75), p[0], 0.25 + 0.45 * t);
        row(s, y)[x] = pack(c, 0) & 0xFFFFFFu;
      }
    }
  }
  vignette(s, 0.35);
}

void plasma(SDL_Surface* s, Rng& rng) {
  struct Preset { Rgb a, b, c, d; };
  static const Preset presets[] = {
      {{0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}, {1, 1, 1}, {0.0, 0.33, 0.67}},
      {{0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}, {1, 1, 0.5}, {0.8, 0.9, 0.3}},
      {{0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}, {1, 0.7, 0.4}, {0.0, 0.15, 0.2}},
      {{0.8, 0.5, 0.4}, {0.2, 0.4, 0.2}, {2, 1, 1}, {0.0, 0.25, 0.25}},
      {{0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}, {2, 1, 0}, {0.5, 0.2, 0.25}},
  };
  const Preset& pr = presets[rng.below(5)];
  double f1 = rng.range(0.006, 0.02), f2 = rng.range(0.006, 0.02), f3 = rng.range(0.004, 0.012);
  double f4 = rng.range(0.01, 0.04), ph = rng.range(0, 6);
  double cx = rng.range(0.2, 0.8) * s->w, cy = rng.range(0.2, 0.8) * s->h;
  // Coordinates are rescaled as if the longer side were 640 px, so the pattern keeps its look at
  // any size.
  double scaleK = 640.0 / std::max(s->w, s->h);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      double X = x * scaleK, Y = y * scaleK;
      double v = std::sin(X * f1 + ph) + std::sin(Y * f2 - ph) + std::sin((X + Y) * f3) +
                 std::sin(std::hypot(X - cx * scaleK, Y - cy * scaleK) * f4);
      // The four sines sum to a value between -4 and 4; dividing by 8 and adding 0.5 maps that to
      // 0..1.
      v = v / 8 + 0.5;
      Rgb c = cosPalette(v * 1.6, pr.a, pr.b, pr.c, pr.d);
      // A fast sine on v adds fine contour bands; shade ranges from 0.5 to 1.
      double shade = 0.75 + 0.25 * std::sin(v * 40);
      row(s, y)[x] = pack(scale(c, shade), 0) & 0xFFFFFFu;
    }
  vignette(s, 0.45);
}

void fractal(SDL_Surface* s, Rng& rng) {
  static const double cs[][2] = {{-0.8, 0.156}, {0.285, 0.01}, {-0.4, 0.6}, {-0.70176, -0.3842},
                                 {0.355, 0.355}, {-0.835, -0.2321}, {-0.7269, 0.1889}};
  const double* c = cs[rng.below(7)];
  const Palette& p = pickPalette(rng);
  double off = rng.unit(), speed = rng.range(0.02, 0.05);
  double zoom = rng.range(1.0, 1.6);
  double aspect = double(s->w) / s->h;
  // The vertical span of 2.6 shrinks as zoom grows, and the horizontal span follows the aspect
  // ratio so pixels stay square.
  double spanY = 2.6 / zoom, spanX = spanY * aspect;
  double cx = rng.range(-0.15, 0.15), cy = rng.range(-0.1, 0.1);
  const int maxIter = 160;
  Palette loop = {p[0], p[1], p[2], p[3], p[4], p[3], p[2], p[1], p[0]};
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      // Each pixel gives the starting z. The per-picture constant c is added on every step of z =
      // z^2 + c.
      double zx = cx + (x / double(s->w) - 0.5) * spanX, zy = cy + (y / double(s->h) - 0.5) * spanY;
      int n = 0;
      double r2 = 0;
      for (; n < maxIter; ++n) {
        double t = zx * zx - zy * zy + c[0];
        zy = 2 * zx * zy + c[1];
        zx = t;
        r2 = zx * zx + zy * zy;
        // A point escapes once |z| exceeds 16.
        if (r2 > 256) break;
      }
      Rgb col;
      // Points that do not escape within 160 steps take a dimmed darkest colour.
      if (n == maxIter) {
        col = scale(p[0], 0.6);
      } else {
        // A smooth iteration count removes banding between whole counts. The nested logs are
        // defined here because |z| is above 16.
        double mu = n + 1 - std::log(std::log(std::sqrt(r2))) / std::log(2.0);
        // The loop palette runs back through its stops, so wrapping t at 1 leaves no seam.
        double t = std::fmod(mu * speed + off, 1.0);
        col = gradient(loop, t);
        // Early escapes (small mu) are darkened; brightness reaches full at mu 25.
        col = scale(col, 0.35 + 0.65 * std::min(1.0, mu / 25.0));
      }
      row(s, y)[x] = pack(col, 0) & 0xFFFFFFu;
    }
  vignette(s, 0.3);
}

void nebula(SDL_Surface* s, Rng& rng, uint32_t seed) {
  const Palette& p = pickPalette(rng);
  // The noise frequency is divided by the longer side, so the pattern scale does not depend on the
  // picture size.
  double k = rng.range(2.0, 3.5) / std::max(s->w, s->h);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      double px = x * k, py = y * k;
      double qx = fbm(px, py, 4, seed), qy = fbm(px + 5.2, py + 1.3, 4, seed + 7);
      // Domain warping: two noise fields shift the lookup into a third, which bends the gas into
      // swirls.
      double d = fbm(px + 3.5 * qx, py + 3.5 * qy, 4, seed + 13);
      double dens = smooth(0.35, 0.85, d);
      Rgb c = mix(scale(p[0], 0.35), p[1], dens);
      c = mix(c, p[2], smooth(0.5, 0.9, d) * qx);
      c = mix(c, p[3], smooth(0.65, 0.95, d) * qy * 0.8);
      // Only the densest areas, with d above 0.7, get the lightest colour added as a highlight.
      c = add(c, scale(p[4], std::pow(smooth(0.7, 1.0, d), 3) * 0.5));
      row(s, y)[x] = pack(c, 0) & 0xFFFFFFu;
    }
  // Stars are drawn after the gas, so they sit on top of it.
  stars(s, rng, s->w * s->h / 250, s->h, 1.0);
  for (int i = 0; i < 5; ++i)
    glowDot(s, rng.range(0, s->w), rng.range(0, s->h), rng.range(2, 5), rgb(220, 230, 255), 0.9);
  if (rng.unit() < 0.6) {  // a planet
    double r = std::min(s->w, s->h) * rng.range(0.12, 0.22);
    // The centre keeps a full radius from every edge, so the planet is drawn whole.
    double cx = rng.range(r, s->w - r), cy = rng.range(r, s->h - r);
    fillShape(s, static_cast<int>(cx - r - 2), static_cast<int>(cy - r - 2),
              static_cast<int>(cx + r + 2), static_cast<int>(cy + r + 2),
              [&](double x, double y) { return std::hypot(x - cx, y - cy) - r; },
              [&](double x, double y) {
                double nx = (x - cx) / r, ny = (y - cy) / r;
                // Lighting from the upper left. The square-root term is the sphere's surface
                // height at that point, which brightens the middle of the disc.
                double light = std::clamp(-0.6 * nx - 0.5 * ny + 0.6 * std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny)), 0.0, 1.0);
                double band = fbm(ny * 6, nx * 1.5, 3, seed + 99);
                return scale(mix(p[1], p[3], band), 0.08 + light);
              });
    glowDot(s, cx, cy, r * 1.05, p[3], 0.06);
  }
}

void bauhaus(SDL_Surface* s, Rng& rng) {
  static const Palette inks[] = {
      {rgb(214, 60, 47), rgb(31, 78, 150), rgb(242, 183, 5), rgb(29, 29, 29), rgb(239, 230, 210)},
      {rgb(231, 111, 81), rgb(42, 157, 143), rgb(233, 196, 106), rgb(38, 70, 83), rgb(244, 236, 220)},
      {rgb(255, 90, 95), rgb(8, 126, 139), rgb(255, 200, 87), rgb(60, 22, 66), rgb(245, 240, 230)},
  };
  const Palette& p = inks[rng.below(3)];
  const int w = s->w, h = s->h;
  fillRect(s, 0, 0, w, h, p[4]);
  // There are 3 or 4 columns, and enough rows to keep cells near square, with at least 2. For
  // example, 1024 x 768 with 4 columns gives round(3.0) = 3 rows.
  int cols = 3 + rng.below(2), rows = std::max(2, static_cast<int>(std::lround(cols * double(h) / w)));
  double cw = double(w) / cols, ch = double(h) / rows;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      double x0 = i * cw, y0 = j * ch, mx = x0 + cw / 2, my = y0 + ch / 2;
      double r = std::min(cw, ch) * 0.42;
      // Shape colours come only from inks 0 to 3. Ink 4 is the paper colour filled above, so
      // shapes never use it.
      Rgb a = p[static_cast<size_t>(rng.below(4))], b = p[static_cast<size_t>(rng.below(4))];
      // About a third of the cells first get a solid backing in the second ink.
      if (rng.unit() < 0.35) fillRect(s, static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(cw + 1), static_cast<int>(ch + 1), b, 0.9);
      int kind = rng.below(5);
      auto full = [&](double, double) { return a; };
      int bx0 = static_cast<int>(x0), by0 = static_cast<int>(y0);
      int bx1 = static_cast<int>(x0 + cw + 1), by1 = static_cast<int>(y0 + ch + 1);
      if (kind == 0) {
        fillShape(s, bx0, by0, bx1, by1, [&](double x, double y) { return std::hypot(x - mx, y - my) - r; }, full);
      } else if (kind == 1) {  // half disc
        // The disc is cut by a half-plane through its centre facing one of four directions. Taking
        // the max of the two distances keeps only their intersection.
        double ang = rng.below(4) * kPi / 2;
        fillShape(s, bx0, by0, bx1, by1, [&](double x, double y) {
          double d = std::hypot(x - mx, y - my) - r;
          double side = (x - mx) * std::cos(ang) + (y - my) * std::sin(ang);
          return std::max(d, side);
        }, full);
      } else if (kind == 2) {  // quarter disc from a corner
        // A random corner of the cell is picked; a disc with a radius of 0.9 times the short side
        // is drawn from it and clipped to the cell box.
        double qx = rng.below(2) ? x0 : x0 + cw, qy = rng.below(2) ? y0 : y0 + ch;
        fillShape(s, bx0, by0, bx1, by1, [&](double x, double y) {
          return std::max(std::hypot(x - qx, y - qy) - std::min(cw, ch) * 0.9,
                          sdRoundBox(x, y, mx, my, cw / 2, ch / 2, 0));
        }, full);
      } else if (kind == 3) {
        double v[6] = {x0 + cw * 0.1, y0 + ch * 0.9, mx, y0 + ch * 0.1, x0 + cw * 0.9, y0 + ch * 0.9};
        fillShape(s, bx0, by0, bx1, by1, [&](double x, double y) { return sdTriangle(x, y, v); }, full);
      } else {  // stripes
        int n = 3 + rng.below(3);
        for (int k = 0; k < n; ++k) {
          // Stripes spread from 20% to 80% of the cell height. n is at least 3, so n - 1 is never
          // zero.
          double yy = y0 + ch * (0.2 + 0.6 * k / (n - 1.0));
          fillShape(s, bx0, by0, bx1, by1, [&](double x, double y) {
            return std::max(std::fabs(y - yy) - ch * 0.035, std::fabs(x - mx) - cw * 0.38);
          }, full);
        }
      }
      // About 30% of the cells get a small dot in ink 3 at their centre.
      if (rng.unit() < 0.3) {
        double rr = r * 0.3;
        fillShape(s, bx0, by0, bx1, by1, [&](double x, double y) { return std::hypot(x - mx, y - my) - rr; },
                  [&](double, double) { return p[3]; });
      }
    }
  // The grain seed is drawn last, after all the cell choices.
  addGrain(s, 0.035, rng.next());
}

void synthwave(SDL_Surface* s, Rng& rng, uint32_t seed) {
  const int w = s->w, h = s->h, horizon = static_cast<int>(h * rng.range(0.55, 0.65));
  Palette sky = {rgb(12, 4, 30), rgb(45, 10, 80), rgb(140, 30, 120), rgb(250, 100, 90), rgb(255, 190, 110)};
  Rgb grid = rng.unit() < 0.5 ? rgb(255, 60, 200) : rgb(40, 220, 255);
  for (int y = 0; y < horizon; ++y) {
    Rgb c = gradient(sky, std::pow(y / double(horizon), 1.6));
    for (int x = 0; x < w; ++x) row(s, y)[x] = pack(c, 0) & 0xFFFFFFu;
  }
  stars(s, rng, w * h / 700, horizon / 2, 0.9);
  // The sun's centre sits 0.55 radii above the horizon, so its lower part is cut off by the
  // horizon.
  double sr = std::min(w, h) * 0.22, sx = w * rng.range(0.4, 0.6), sy = horizon - sr * 0.55;
  glowDot(s, sx, sy, sr * 1.8, rgb(255, 80, 120), 0.3);
  fillShape(s, static_cast<int>(sx - sr - 2), static_cast<int>(sy - sr - 2), static_cast<int>(sx + sr + 2), horizon,
            [&](double x, double y) {
              double d = std::hypot(x - sx, y - sy) - sr;
              double t = (y - sy) / sr;  // stripes cut the lower half
              if (t > 0) {
                // Stripe gaps widen toward the bottom: 8% of the period at the sun's middle and
                // 53% at its bottom.
                double period = sr * 0.16, gap = period * (0.08 + 0.45 * t);
                double m = std::fmod(y - sy, period);
                d = std::max(d, gap - m);  // the gap at the start of each period is cut away
              }
              return d;
            },
            [&](double, double y) { return mix(rgb(255, 240, 120), rgb(255, 50, 140), (y - (sy - sr)) / (2 * sr)); });
  for (int x = 0; x < w; ++x) {  // mountains
    double m = fbm(x * 3.0 / w, 0.5, 5, seed + 3);
    // Mountains grow taller toward the sides. The height factor is 0.4 at the centre and 1.2 at
    // the edges.
    double top = horizon - std::pow(m, 2.0) * h * 0.28 * (0.4 + std::fabs(x - w / 2.0) / w * 1.6);
    for (int y = std::max(0, static_cast<int>(top)); y < horizon; ++y) {
      double cov = std::clamp(y + 1 - top, 0.0, 1.0);
      blendPixel(s, x, y, mix(rgb(40, 12, 70), rgb(15, 5, 35), (y - top) / (horizon - top + 1)), cov);
    }
    // A faint grid-coloured pixel traces each ridge top.
    addPixel(s, x, static_cast<int>(top), grid, 0.5);
  }
  for (int y = horizon; y < h; ++y) {
    // Perspective floor: z = 0.35h / dy is the distance to a row, so rows just below the horizon
    // are far away.
    double dy = y - horizon + 0.5, z = h * 0.35 / dy;
    for (int x = 0; x < w; ++x) {
      // World x grows with z, so vertical grid lines, which fall at whole values of wx, converge
      // toward the screen centre.
      double wx = (x - w / 2.0) * z / (h * 0.35) * 8;
      double fx = std::fabs(wx - std::round(wx)), fz = std::fabs(z * 1.2 - std::round(z * 1.2));
      double lineX = std::max(0.0, 1 - fx / (0.02 * z + 0.01));
      double lineZ = std::max(0.0, 1 - fz / (0.04 * z));
      // Both the 3 / z and the dy / 30 factors dim the grid close to the horizon, where z is large
      // and dy small.
      double line = std::min(1.0, lineX + lineZ) * std::min(1.0, 3.0 / z) * std::min(1.0, dy / 30.0);
      Rgb base = mix(rgb(30, 6, 50), rgb(8, 2, 20), std::min(1.0, dy / (h - horizon)));
      row(s, y)[x] = pack(add(base, scale(grid, line)), 0) & 0xFFFFFFu;
    }
  }
  // A faint glow runs along the horizon row.
  for (int x = 0; x < w; ++x) glowDot(s, x, horizon, 3, grid, 0.05);
  vignette(s, 0.3);
}

void typography(SDL_Surface* s, Rng& rng, const std::string& wordIn) {
  // An empty word falls back to "ZOR".
  std::string word = wordIn.empty() ? "ZOR" : wordIn;
  const Palette& p = pickPalette(rng);
  const int w = s->w, h = s->h;
  verticalGradient(s, 0, 0, w, h, {scale(p[0], 0.8), p[1], scale(p[0], 0.6)});
  // The stripes start at i = -h, so the 45-degree lines also cover the lower-left part of the
  // picture.
  for (int i = -h; i < w; i += 24)  // diagonal pinstripes
    for (int t = 0; t < h; ++t) blendPixel(s, i + t, t, p[2], 0.12);
  // The glyph width takes 80% of the picture width split over the letters, capped at a third of
  // the height and at least 8. For example, 640 x 480 with "ZOR" gives min(170, 160) = 160.
  int gw = std::max(8, std::min(w * 8 / 10 / static_cast<int>(word.size()), h / 3));
  int gh = gw * 5 / 4;
  TextStyle st;
  st.gw = gw;
  st.gh = gh;
  st.advance = gw + gw / 8;
  int tw = textWidth(word, st);
  int x = (w - tw) / 2, y = (h - gh) / 2;
  // Six copies are drawn from the farthest to the nearest, each shifted by e * gw / 14 in both
  // directions, and then the word goes on top.
  for (int e = 6; e >= 1; --e) {  // echoes behind the word
    TextStyle echo = st;
    echo.fill = {mix(p[1], p[2], e / 6.0)};
    drawStyledText(s, x + e * gw / 14, y + e * gw / 14, word, echo);
  }
  st.fill = {p[4], p[3], p[2]};
  st.outline = p[0];
  st.outlineRadius = std::max(1, gw / 24);
  st.highlight = 0.6;
  st.glow = p[3];
  st.glowRadius = std::max(2, gw / 10);
  st.glowStrength = 0.35;
  drawStyledText(s, x, y, word, st);
  TextStyle small;
  small.gw = 8;
  small.gh = 8;
  small.advance = 10;
  small.fill = {p[3]};
  std::string line = "* " + word + " * PIXELS * TYPE * COLOUR ";
  std::string band;
  while (static_cast<int>(band.size()) * 10 < w + 20) band += line;
  drawStyledText(s, 6, y + gh + gh / 5, band, small);
  // The second band starts 40 px to the left, so its characters do not line up with the first
  // band.
  drawStyledText(s, -40, y - gh / 4 - 8, band, small);
  addGrain(s, 0.02, rng.next());
}

void opArt(SDL_Surface* s, Rng& rng) {
  const Palette& p = pickPalette(rng);
  // The same 640-px rescale as plasma.
  double k = 640.0 / std::max(s->w, s->h);
  double ax = rng.range(0.2, 0.5) * s->w, ay = rng.range(0.2, 0.8) * s->h;
  double bx = rng.range(0.5, 0.8) * s->w, by = rng.range(0.2, 0.8) * s->h;
  double f = rng.range(0.12, 0.22);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      double d1 = std::hypot(x - ax, y - ay) * k, d2 = std::hypot(x - bx, y - by) * k;
      // The product of two ring patterns around two centres. The 0.93 factor puts the second rings
      // out of step with the first, so the pattern changes across the picture.
      double v = std::sin(d1 * f) * std::sin(d2 * f * 0.93);
      // The sign change of v becomes a narrow antialiased edge between the dark and light colours.
      double edge = smooth(-0.08, 0.08, v);
      // The angle around the picture centre, mapped to 0..1, tints both colours.
      double ang = std::atan2(y - s->h / 2.0, x - s->w / 2.0) / (2 * kPi) + 0.5;
      Rgb light = mix(p[4], p[3], ang), dark = mix(p[0], p[1], 1 - ang);
      row(s, y)[x] = pack(mix(dark, light, edge), 0) & 0xFFFFFFu;
    }
  vignette(s, 0.3);
}

void mosaic(SDL_Surface* s, Rng& rng) {
  const Palette& p = pickPalette(rng);
  // Between 40 and 79 cells.
  int n = 40 + rng.below(40);
  std::vector<double> px(static_cast<size_t>(n)), py(static_cast<size_t>(n));
  std::vector<Rgb> col(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    px[static_cast<size_t>(i)] = rng.range(0, s->w);
    py[static_cast<size_t>(i)] = rng.range(0, s->h);
    col[static_cast<size_t>(i)] = mix(gradient(p, 0.2 + 0.8 * rng.unit()), hsv(rng.unit(), 0.6, 0.9), 0.15);
  }
  double lead = std::max(s->w, s->h) / 320.0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      // Tracks the nearest and second-nearest seed distances (squared). The difference of their
      // roots is zero on a cell border and grows inward.
      double d1 = 1e18, d2 = 1e18;
      int best = 0;
      for (int i = 0; i < n; ++i) {
        double dx = x - px[static_cast<size_t>(i)], dy = y - py[static_cast<size_t>(i)];
        double d = dx * dx + dy * dy;
        if (d < d1) {
          d2 = d1;
          d1 = d;
          best = i;
        } else if (d < d2) {
          d2 = d;
        }
      }
      double edge = std::sqrt(d2) - std::sqrt(d1);
      Rgb c = col[static_cast<size_t>(best)];
      // Pixels next to a border are darker; brightness reaches full about 30 px in.
      c = scale(c, 0.7 + 0.3 * std::min(1.0, edge / 30.0));
      // Lead lines are fully dark while edge is below lead and fade over the next 1.5 px. lead is
      // 2 px when the longer side is 640.
      double lineCov = 1 - smooth(lead, lead + 1.5, edge);
      row(s, y)[x] = pack(mix(c, scale(p[0], 0.5), lineCov), 0) & 0xFFFFFFu;
    }
  addGrain(s, 0.03, rng.next());
}
}  // namespace

SDL_Surface* makeArtStyle(int width, int height, uint32_t seed, ArtStyle style,
                          const std::string& word) {
  // Sizes below 1 are raised to 1.
  SDL_Surface* s = newSurface(std::max(1, width), std::max(1, height));
  if (!s) return nullptr;
  // Sunset, nebula and synthwave also pass the raw seed to their noise calls, in addition to
  // drawing from rng.
  Rng rng(seed);
  switch (style) {
    case ArtStyle::Sunset: sunset(s, rng, seed); break;
    case ArtStyle::Plasma: plasma(s, rng); break;
    case ArtStyle::Fractal: fractal(s, rng); break;
    case ArtStyle::Nebula: nebula(s, rng, seed); break;
    case ArtStyle::Bauhaus: bauhaus(s, rng); break;
    case ArtStyle::Synthwave: synthwave(s, rng, seed); break;
    case ArtStyle::Typography: typography(s, rng, word); break;
    case ArtStyle::OpArt: opArt(s, rng); break;
    case ArtStyle::Mosaic: mosaic(s, rng); break;
    case ArtStyle::Count: break;
  }
  return s;
}

SDL_Surface* makeArt(int width, int height, uint32_t seed) {
  // The style is the seed modulo Count, so consecutive seeds cycle through the styles in enum
  // order.
  auto style = static_cast<ArtStyle>(seed % static_cast<uint32_t>(ArtStyle::Count));
  return makeArtStyle(width, height, seed, style);
}

// --- ASCII art ------------------------------------------------------------------------------

namespace {
// A row-major grid of characters with one colour per cell. Writes outside the grid are dropped and
// reads outside return a space, so the drawers need not clip.
struct TextArt {
  int cols, rows;
  std::vector<char> ch;
  std::vector<Rgb> col;
  TextArt(int c, int r) : cols(c), rows(r), ch(static_cast<size_t>(c * r), ' '), col(static_cast<size_t>(c * r)) {}
  void put(int x, int y, char c, const Rgb& colour) {
    if (x < 0 || y < 0 || x >= cols || y >= rows) return;
    ch[static_cast<size_t>(y * cols + x)] = c;
    col[static_cast<size_t>(y * cols + x)] = colour;
  }
  char at(int x, int y) const {
    return (x < 0 || y < 0 || x >= cols || y >= rows) ? ' ' : ch[static_cast<size_t>(y * cols + x)];
  }
  void text(int x, int y, const std::string& s, const Rgb& c) {
    for (size_t i = 0; i < s.size(); ++i) put(x + static_cast<int>(i), y, s[i], c);
  }
};

SDL_Surface* render(const TextArt& art) {
  // Each cell becomes an 8 x 8 glyph. Spaces are skipped, so those pixels stay as newSurface made
  // them.
  SDL_Surface* s = newSurface(art.cols * 8, art.rows * 8);
  for (int y = 0; y < art.rows; ++y)
    for (int x = 0; x < art.cols; ++x) {
      char c = art.ch[static_cast<size_t>(y * art.cols + x)];
      if (c != ' ') drawPlainText(s, x * 8, y * 8, std::string(1, c), art.col[static_cast<size_t>(y * art.cols + x)]);
    }
  return s;
}

void shaded(TextArt& art, uint32_t seed) {
  static const ArtStyle styles[] = {ArtStyle::Sunset, ArtStyle::Fractal, ArtStyle::Nebula, ArtStyle::Plasma, ArtStyle::OpArt};
  const int sub = 3;
  // The colour source is rendered at three pixels per cell, so each character averages a 3 x 3
  // block.
  SDL_Surface* src = makeArtStyle(art.cols * sub, art.rows * sub, seed, styles[seed % 5]);
  static const char ramp[] = " .`:-=+*cox%#&@";
  // sizeof counts the trailing zero, so subtracting 2 gives the index of the last ramp character.
  const int levels = static_cast<int>(sizeof(ramp) - 2);
  for (int y = 0; y < art.rows; ++y)
    for (int x = 0; x < art.cols; ++x) {
      Rgb acc;
      for (int j = 0; j < sub; ++j)
        for (int i = 0; i < sub; ++i) acc = add(acc, unpack(row(src, y * sub + j)[x * sub + i]));
      acc = scale(acc, 1.0 / (sub * sub));
      double lum = 0.3 * acc.r + 0.59 * acc.g + 0.11 * acc.b;
      // The 1.15 factor lets bright areas reach the densest character before full white; the clamp
      // keeps the index within the ramp.
      int level = std::clamp(static_cast<int>(std::pow(lum, 0.8) * levels * 1.15), 0, levels);
      // The colour is normalised to its brightest channel so its hue survives, with a 0.05 floor
      // against dividing by nearly zero. Brightness returns through the character and the final
      // scale.
      double mx = std::max({acc.r, acc.g, acc.b, 0.05});
      Rgb c = mix(scale(acc, 1.0 / mx), rgb(255, 255, 255), 0.15);
      art.put(x, y, ramp[level], scale(c, 0.55 + 0.45 * lum));
    }
  SDL_FreeSurface(src);
}

void banner(TextArt& art, uint32_t seed, const std::string& wordIn) {
  Rng rng(seed);
  std::string word = wordIn.empty() ? "ZOR" : wordIn;
  // The palette is chosen from the seed directly rather than through rng.
  const Palette& p = palettes()[static_cast<size_t>(seed % palettes().size())];
  static const char fills[] = "#@%$&";
  char fill = fills[rng.below(5)];
  // Each glyph bit becomes two characters, so every letter spans 16 columns.
  int bw = static_cast<int>(word.size()) * 16;
  int ox = std::max(1, (art.cols - bw) / 2), oy = std::max(2, (art.rows - 10) / 2);
  for (size_t i = 0; i < word.size(); ++i) {
    const uint8_t* g = glyphRows(static_cast<unsigned char>(word[i]));
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        // Bit 7 of a glyph row is its leftmost pixel.
        if (!((g[y] >> (7 - x)) & 1)) continue;
        int cx = ox + static_cast<int>(i) * 16 + x * 2, cy = oy + y;
        Rgb c = gradient({p[4], p[3], p[2]}, y / 7.0);
        art.put(cx, cy, fill, c);
        art.put(cx + 1, cy, fill, c);
      }
  }
  // A blank cell whose upper-left neighbour is fill gets a shadow mark.
  for (int y = art.rows - 1; y >= 0; --y)  // drop shadow, down and right
    for (int x = art.cols - 1; x >= 0; --x)
      if (art.at(x, y) == ' ' && art.at(x - 1, y - 1) == fill) art.put(x, y, ':', scale(p[1], 1.3));
  Rgb frame = p[2];
  for (int x = 0; x < art.cols; ++x) {
    char c = "-=*=-"[x % 5];
    art.put(x, 0, c, frame);
    art.put(x, art.rows - 1, c, frame);
  }
  for (int y = 1; y < art.rows - 1; ++y) {
    art.put(0, y, '|', frame);
    art.put(art.cols - 1, y, '|', frame);
  }
  std::string tag = "-[ " + word + " ]- ascii is not dead";
  // The banner takes rows oy to oy + 7, so the tagline at oy + 10 leaves two blank rows between
  // them.
  art.text(std::max(1, (art.cols - static_cast<int>(tag.size())) / 2), oy + 10, tag, p[3]);
  // Sparkles: one try per 40 cells, inside the frame, and only into blank cells.
  for (int i = 0; i < art.cols * art.rows / 40; ++i) {
    int x = 1 + rng.below(art.cols - 2), y = 1 + rng.below(art.rows - 2);
    if (art.at(x, y) == ' ') art.put(x, y, rng.unit() < 0.8 ? '.' : '+', scale(p[3], 0.5 + 0.5 * rng.unit()));
  }
}

void scene(TextArt& art, uint32_t seed) {
  Rng rng(seed);
  const int horizon = art.rows * 2 / 3;
  Rgb star = rgb(200, 210, 255);
  // The star count is cols * horizon / 14, and the stars stay above row horizon - 4.
  for (int i = 0; i < art.cols * horizon / 14; ++i)
    art.put(rng.below(art.cols), rng.below(horizon - 4), ".,'*`"[rng.below(5)], scale(star, 0.4 + 0.6 * rng.unit()));
  // The moon starts at least 12 columns from the right edge, so its 8-wide art fits.
  int mx = art.cols - 12 - rng.below(art.cols / 3), my = 3;  // moon
  static const char* moon[] = {"  _..._ ", " .:::::.", ":::::::'", ":::::::.", " `:::::'", "  `'''` "};
  for (int y = 0; y < 6; ++y) art.text(mx, my + y, moon[y], rgb(255, 236, 170));
  // Even seeds draw a city skyline and odd seeds draw mountains.
  if (seed % 2 == 0) {  // city skyline
    int x = 0;
    while (x < art.cols) {
      int bw = 4 + rng.below(7), bh = 4 + rng.below(horizon * 2 / 3);
      for (int y = horizon - bh; y < horizon; ++y)
        for (int i = 0; i < bw && x + i < art.cols; ++i) {
          bool edge = i == 0 || i == bw - 1;
          bool roof = y == horizon - bh;
          // Windows sit on odd columns of even rows, each lit with probability 0.45.
          char c = roof ? '_' : edge ? '|' : ((i % 2 == 1 && y % 2 == 0) ? (rng.unit() < 0.45 ? '#' : '.') : ' ');
          Rgb col = c == '#' ? rgb(255, 210, 90) : rgb(120, 110, 170);
          art.put(x + i, y, c, col);
        }
      // The next building starts right after this one or one column later.
      x += bw + rng.below(2);
    }
    for (int y = horizon; y < art.rows; ++y)  // water with reflections
      for (int x2 = 0; x2 < art.cols; ++x2) {
        // The water mirrors row 2 * horizon - y - 1, as in the sunset water; lit windows reflect
        // as '='.
        char above = art.at(x2, 2 * horizon - y - 1);
        if (above == '#' && rng.unit() < 0.6) art.put(x2, y, '=', rgb(200, 150, 60));
        else if (rng.unit() < 0.25) art.put(x2, y, '~', rgb(60, 90, 160));
      }
  } else {  // mountains
    std::vector<int> top(static_cast<size_t>(art.cols));
    for (int x = 0; x < art.cols; ++x)
      top[static_cast<size_t>(x)] = horizon - 2 - static_cast<int>(fbm(x * 0.06, 1.0, 4, seed) * horizon * 0.9);
    for (int x = 0; x < art.cols; ++x) {
      int t = top[static_cast<size_t>(x)];
      int l = x > 0 ? top[static_cast<size_t>(x - 1)] : t, r = x + 1 < art.cols ? top[static_cast<size_t>(x + 1)] : t;
      // Larger rows are lower on screen. A column above both neighbours is a peak; otherwise the
      // slope character depends on which side rises, and flat ground gets '_'.
      char c = (l > t && r > t) ? '^' : (r < t ? '/' : (l < t ? '\\' : '_'));
      art.put(x, t, c, rgb(240, 245, 255));
      for (int y = t + 1; y < art.rows; ++y) {
        double depth = (y - t) / double(art.rows - t);
        // Snow fills the first three rows under the ridge, then the fill gets denser with depth.
        char f = y < t + 3 ? '*' : (depth < 0.4 ? ':' : (depth < 0.7 ? '%' : '#'));
        Rgb c2 = y < t + 3 ? rgb(230, 235, 255) : mix(rgb(110, 130, 190), rgb(40, 70, 60), depth);
        art.put(x, y, f, c2);
      }
    }
  }
  // The caption is written last, over the bottom row.
  art.text(2, art.rows - 1, "-= after midnight =-", rgb(255, 120, 180));
}
}  // namespace

SDL_Surface* makeAsciiArt(int cols, int rows, uint32_t seed, AsciiKind kind, const std::string& word) {
  TextArt art(cols, rows);
  switch (kind) {
    case AsciiKind::Shaded: shaded(art, seed); break;
    case AsciiKind::Banner: banner(art, seed, word); break;
    case AsciiKind::Scene: scene(art, seed); break;
    case AsciiKind::Count: break;
  }
  // The Count kind leaves the grid blank, so it renders as an empty picture of that size.
  return render(art);
}

}  // namespace gen
