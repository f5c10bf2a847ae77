// The viewer's own artwork: the page background, the arrow buttons, the two bitmap fonts, the
// loading emblem, the information page and the two embedded XPM pictures.
#include "gen/resources.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "gen/canvas.h"
#include "gen/image_io.h"
#include "gen/issue.h"

namespace gen {
namespace {
// Lets unique_ptr free surfaces with SDL_FreeSurface, so the glyph cells in makeFont and the
// pictures in writeXpmHeaders are freed on every return.
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Page geometry: where the viewer puts its lists, pictures, strip and buttons.
namespace page {
// The page picture's size. drawBackdrop divides y by 767, one less than the height, so its
// gradient runs from 0 on the top row to 1 on the bottom.
constexpr int kWidth = 1024, kHeight = 768;
constexpr int kMastheadBottom = 146;
constexpr int kTabTop = 152, kTabBottom = 176;
struct Tab {
  const char* label;
  int x1, x2;
  int r, g, b;  // accent
};
// Each tab covers x1..x2 between kTabTop and kTabBottom. drawTabs centres the label there and
// tints both tab and label with r, g, b.
constexpr Tab kTabs[] = {{"ASCII", 410, 456, 80, 230, 180},
                         {"MUSIC", 459, 512, 255, 90, 200},
                         {"HIRES", 515, 563, 255, 190, 80},
                         {"INFO", 566, 611, 110, 170, 255}};
// drawPanel fills inside these edges with the list band and draws its rim and glow outside them.
constexpr int kPanelX1 = 188, kPanelX2 = 836, kPanelY1 = 176, kPanelY2 = 650;  // inner edges
// The picture frame is 637x470, the same size as the page makeInfoPage draws.
constexpr int kFrameX = 195, kFrameY = 175, kFrameW = 637, kFrameH = 470;
constexpr int kButtonTop = 665, kButtonBottom = 683;
// drawBottom centres one symbol on each; its separators at 760, 779, 797 and 814 fall between
// neighbouring centres.
constexpr int kButtonCentres[] = {751, 769, 788, 805, 822};  // previous, play, pause, stop, next
constexpr int kNowX1 = 250, kNowX2 = 734, kNowY1 = 668, kNowY2 = 688;
constexpr int kStripX1 = 184, kStripX2 = 852, kStripY1 = 694, kStripY2 = 757;
constexpr int kStripArrowLeftX = 188, kStripArrowLeftY = 719;
constexpr int kStripArrowRightX = 830, kStripArrowRightY = 720;
// drawSides puts a socket under each picture arrow. The left centre is x 80 + 10 = 90 and the
// right is 915 - 10 = 905, both at y 416 + 14 = 430, using the arrow's short and long sides.
constexpr int kPictureArrowY = 416, kLeftArrowX = 80, kRightArrowEnd = 915;
}  // namespace page

// The arrow pictures: up and down are kArrowLong wide and kArrowShort high, left and right
// the other way round.
constexpr int kArrowLong = 28, kArrowShort = 20;

// Colours the fonts are anti-aliased against: the calm list band and the now-playing band.
const Rgb kListBand = rgb(13, 11, 30);
// Also the background of the now-playing display in drawBottom, so small-font text anti-aliased
// against it matches that band.
const Rgb kNowBand = rgb(8, 9, 20);

// The two neon colours: lines blend from cyan to pink, and the arrows and strip glow cyan.
const Rgb kNeonCyan = rgb(60, 220, 255);
const Rgb kNeonPink = rgb(255, 70, 190);

// Glyphs of 27x24 inside the 32x28 cells makeLargeFont gives them, placed at offset (2, 2).
TextStyle largeFontStyle() {
  TextStyle st;
  st.gw = 27;
  st.gh = 24;
  st.advance = 32;
  st.fill = {rgb(250, 252, 255), rgb(170, 215, 255), rgb(90, 120, 240), rgb(170, 110, 255)};
  st.highlight = 0.35;
  st.outline = rgb(34, 16, 70);
  st.outlineRadius = 1;
  st.shadow = rgb(5, 3, 14);
  st.shadowOffset = 2;
  st.shadowAlpha = 0.85;
  return st;
}

// Glyphs of 12x8 inside 16x10 cells at offset (1, 0), with no outline and only a 1-pixel shadow.
TextStyle smallFontStyle() {
  TextStyle st;
  st.gw = 12;
  st.gh = 8;
  st.advance = 16;
  st.fill = {rgb(255, 244, 200), rgb(255, 196, 90), rgb(255, 140, 60)};
  st.shadow = rgb(40, 16, 4);
  st.shadowOffset = 1;
  st.shadowAlpha = 0.9;
  return st;
}

// Renders a glyph grid: transparent pixels exactly black, every glyph pixel non-black.
SDL_Surface* makeFont(const TextStyle& st, int cellW, int cellH, int cols, int rows, int first,
                      int offX, int offY, const Rgb& against) {
  // Cells are laid out row by row: glyph i (character first + i) goes to column i % cols and row i
  // / cols. For the large font, 10 x 6 cells cover characters 32 to 91.
  Surface layer(newSurface(cols * cellW, rows * cellH, true));
  for (int i = 0; i < cols * rows; ++i) {
    // Each glyph is drawn in a cell of its own, so that nothing bleeds into a neighbour.
    Surface cell(newSurface(cellW, cellH, true));
    drawStyledText(cell.get(), offX, offY, std::string(1, static_cast<char>(first + i)), st);
    for (int y = 0; y < cellH; ++y)
      for (int x = 0; x < cellW; ++x)
        row(layer.get(), (i / cols) * cellH + y)[(i % cols) * cellW + x] = row(cell.get(), y)[x];
  }
  // In this flattened copy, transparency is carried by colour alone: exact black marks an empty
  // pixel.
  SDL_Surface* out = newSurface(layer->w, layer->h);
  for (int y = 0; y < layer->h; ++y)
    for (int x = 0; x < layer->w; ++x) {
      uint32_t p = row(layer.get(), y)[x];
      double a = alphaOf(p);
      // Faint edge pixels below 0.3 alpha are dropped to black, so only pixels of some weight
      // become part of a glyph.
      if (a < 0.3) {
        row(out, y)[x] = 0;
        continue;
      }
      // Glyph pixels are blended over `against` by their alpha, so the anti-aliasing matches the
      // band the font is shown on. A result of pure black is nudged to 0x010101 so it is not read
      // as empty.
      uint32_t c = pack(mix(against, unpack(p), a), 0) & 0xFFFFFFu;
      row(out, y)[x] = c ? c : 0x010101u;
    }
  return out;
}

bool saveFontBmp(SDL_Surface* s, const std::string& path) { return saveBmp(s, path); }

// --- arrows ---------------------------------------------------------------------------------

enum class Dir { Up, Down, Left, Right };

// A chevron arrow with a chrome gradient, dark rim and a soft glow, on a transparent picture.
SDL_Surface* makeArrow(Dir dir) {
  // Up and down are 28 wide and 20 high; left and right swap these to 20x28.
  const bool vertical = dir == Dir::Up || dir == Dir::Down;
  const int w = vertical ? kArrowLong : kArrowShort, h = vertical ? kArrowShort : kArrowLong;
  SDL_Surface* s = newSurface(w, h, true);
  // Designed pointing up in a 28x20 box, then mapped into the picture's orientation.
  auto toDesign = [&](double x, double y, double& u, double& v) {
    switch (dir) {
      case Dir::Up: u = x; v = y; break;
      case Dir::Down: u = x; v = h - y; break;
      case Dir::Left: u = y; v = x; break;
      case Dir::Right: u = y; v = w - x; break;
    }
  };
  // The tip is at (14, 4) and the base runs along v 15.5 from u 4.5 to 23.5. Subtracting 1.6 grows
  // the triangle by 1.6 pixels and rounds its corners.
  const double tri[6] = {4.5, 15.5, 14.0, 4.0, 23.5, 15.5};
  auto shape = [&](double x, double y) {
    double u = 0, v = 0;
    toDesign(x, y, u, v);
    return sdTriangle(u, v, tri) - 1.6;
  };
  // The glow goes only outside the shape and fades as 0.45 e^(-0.9 d): about 0.18 one pixel out
  // and 0.07 two pixels out.
  for (int y = 0; y < h; ++y)  // glow
    for (int x = 0; x < w; ++x) {
      double d = shape(x + 0.5, y + 0.5);
      if (d > 0) blendPixel(s, x, y, kNeonCyan, 0.45 * std::exp(-d * 0.9));
    }
  // The dark fill covers the whole shape. The chrome fill below uses the shape shrunk by 1.3
  // pixels, so a 1.3-pixel dark rim remains; drawing them the other way round would hide the
  // chrome.
  fillShape(s, 0, 0, w, h, shape, [](double, double) { return rgb(10, 20, 50); });
  fillShape(s, 0, 0, w, h, [&](double x, double y) { return shape(x, y) + 1.3; },
            [&](double x, double y) {
              double u = 0, v = 0;
              toDesign(x, y, u, v);
              // The gradient runs from the tip (v 4) to the base (v 16), plus a white streak
              // centred on v 9 about 1.5 pixels wide.
              Rgb c = gradient({rgb(245, 252, 255), rgb(120, 220, 255), rgb(40, 110, 220)}, (v - 4) / 12.0);
              return mix(c, rgb(255, 255, 255), 0.5 * std::exp(-std::pow((v - 9) / 1.5, 2)));
            });
  return s;
}

// --- page background ------------------------------------------------------------------------

void bevelRect(SDL_Surface* s, int x1, int y1, int x2, int y2, const Rgb& light, const Rgb& dark,
               double a) {
  // Light on the top row and left column, dark on the bottom row and right column; x2 and y2 are
  // one past the rectangle.
  fillRect(s, x1, y1, x2 - x1, 1, light, a);
  fillRect(s, x1, y1, 1, y2 - y1, light, a);
  fillRect(s, x1, y2 - 1, x2 - x1, 1, dark, a);
  fillRect(s, x2 - 1, y1, 1, y2 - y1, dark, a);
}

void neonLine(SDL_Surface* s, int x1, int x2, int y, double strength) {
  for (int x = x1; x < x2; ++x) {
    double t = double(x - x1) / (x2 - x1);
    Rgb c = mix(kNeonCyan, kNeonPink, t);
    double fade = std::sin(t * 3.14159);
    for (int d = -6; d <= 6; ++d) addPixel(s, x, y + d, c, strength * fade * std::exp(-d * d / 6.0) * 0.5);
    blendPixel(s, x, y, mix(c, rgb(255, 255, 255), 0.5), fade * strength);
  }
}

void drawBackdrop(SDL_Surface* s) {
  for (int y = 0; y < page::kHeight; ++y) {
    Rgb base = gradient({rgb(20, 12, 44), rgb(12, 9, 30), rgb(8, 7, 22), rgb(5, 5, 14)}, y / 767.0);
    for (int x = 0; x < page::kWidth; ++x) {
      // Two noise layers: n, cubed below, decides where colour is added, and n2 decides its hue
      // between purple and blue.
      double n = fbm(x / 220.0, y / 220.0, 4, 77);
      double n2 = fbm(x / 90.0 + 3, y / 90.0, 3, 78);
      Rgb c = add(base, scale(mix(rgb(60, 20, 90), rgb(20, 50, 90), n2), std::pow(n, 3) * 0.5));
      // The top byte is masked off here and in the other whole-row writers, so only the colour
      // bits are stored.
      row(s, y)[x] = pack(c, 0) & 0xFFFFFFu;
    }
  }
  // A fixed seed keeps the 500 stars the same on every run. They fall only in the masthead rows.
  // About 1.5 % (k above 0.985) become glowing dots; the rest are faint points, brighter for
  // larger k.
  Rng rng(4242);
  for (int i = 0; i < 500; ++i) {
    double x = rng.range(0, page::kWidth), y = rng.range(0, page::kMastheadBottom);
    double k = rng.unit();
    if (k > 0.985)
      glowDot(s, x, y, 2.0, rgb(200, 220, 255), 0.7);
    else
      addPixel(s, static_cast<int>(x), static_cast<int>(y), rgb(200, 210, 255), 0.1 + 0.5 * k * k);
  }
}

void drawMasthead(SDL_Surface* s) {
  glowDot(s, 150, 70, 90, rgb(120, 40, 160), 0.25);
  glowDot(s, 880, 40, 120, rgb(20, 80, 140), 0.2);
  TextStyle title;
  title.gw = 64;
  title.gh = 80;
  title.advance = 70;
  title.fill = {rgb(255, 255, 255), rgb(150, 230, 255), rgb(60, 120, 240), rgb(200, 90, 255), rgb(255, 150, 220)};
  title.highlight = 0.7;
  title.outline = rgb(20, 8, 50);
  title.outlineRadius = 3;
  title.shadow = rgb(0, 0, 0);
  title.shadowOffset = 5;
  title.shadowAlpha = 0.8;
  title.glow = rgb(120, 60, 255);
  title.glowRadius = 10;
  title.glowStrength = 0.55;
  drawStyledText(s, 44, 22, "zOr", title);

  TextStyle sub;
  sub.gw = 18;
  sub.gh = 22;
  sub.advance = 20;
  sub.fill = {rgb(255, 255, 255), rgb(170, 200, 255)};
  sub.outline = rgb(20, 10, 40);
  sub.outlineRadius = 1;
  sub.shadow = rgb(0, 0, 0);
  sub.shadowOffset = 2;
  drawStyledText(s, 290, 34, "THE DISC MAGAZINE", sub);
  TextStyle small;
  small.gw = 8;
  small.gh = 10;
  small.advance = 9;
  small.fill = {rgb(255, 120, 200)};
  drawStyledText(s, 292, 68, "ISSUE 01  *  THE DEMO ISSUE  *  PIXELS . TEXT . SOUND", small);
  small.fill = {rgb(120, 160, 220)};
  drawStyledText(s, 292, 86, "ASCII ART   HIRES GALLERY   TRACKED MUSIC   INFO", small);
  // A small "issue" badge at the right.
  fillShape(s, 880, 22, 1000, 122, [](double x, double y) { return std::hypot(x - 940, y - 72) - 44; },
            [](double, double y) { return gradient({rgb(60, 20, 100), rgb(20, 10, 50)}, (y - 28) / 88); });
  // 48 ticks around the badge; every fourth one (index % 4 == 0) reaches radius 52 instead of 49.
  for (double a = 0; a < 6.283; a += 6.283 / 48) {
    double r1 = 46, r2 = (static_cast<int>(a * 48 / 6.283 + 0.5) % 4 == 0) ? 52 : 49;
    for (double r = r1; r < r2; r += 0.5)
      blendPixel(s, static_cast<int>(940 + std::cos(a) * r), static_cast<int>(72 + std::sin(a) * r), kNeonCyan, 0.6);
  }
  TextStyle num = sub;
  num.gw = 28;
  num.gh = 34;
  num.advance = 30;
  num.fill = {rgb(255, 250, 220), rgb(255, 190, 90), rgb(255, 110, 60)};
  num.highlight = 0.5;
  // These offsets place "01" roughly centred on the badge centre (940, 72).
  drawStyledText(s, 940 - 29, 72 - 21, "01", num);
  small.fill = {rgb(200, 200, 255)};
  drawStyledText(s, 940 - 22, 96, "ISSUE", small);
  // The masthead ends with a neon line on its bottom row, y 146.
  neonLine(s, 0, page::kWidth, page::kMastheadBottom, 0.9);
}

void drawPanel(SDL_Surface* s) {
  using namespace page;
  // Soft outer glow, then the calm band the lists and pictures sit on.
  for (int y = kPanelY1 - 14; y < kPanelY2 + 14; ++y)
    for (int x = kPanelX1 - 14; x < kPanelX2 + 14; ++x) {
      // Distance to a rounded box 3 pixels larger than the panel. Only pixels outside it get the
      // additive glow, which falls to about 0.37 of its strength 4 pixels out.
      double d = sdRoundBox(x + 0.5, y + 0.5, (kPanelX1 + kPanelX2) / 2.0, (kPanelY1 + kPanelY2) / 2.0,
                            (kPanelX2 - kPanelX1) / 2.0 + 3, (kPanelY2 - kPanelY1) / 2.0 + 3, 4);
      if (d > 0) addPixel(s, x, y, rgb(70, 60, 200), 0.22 * std::exp(-d / 4));
    }
  for (int y = kPanelY1; y < kPanelY2; ++y)
    for (int x = kPanelX1; x < kPanelX2; ++x) {
      double t = double(y - kPanelY1) / (kPanelY2 - kPanelY1);
      Rgb c = mix(kListBand, rgb(9, 8, 22), t);
      // A soft purple lift centred near x 500 and 30 % of the way down, on top of the vertical
      // fade from kListBand.
      c = add(c, scale(rgb(30, 20, 60), 0.25 * std::exp(-std::pow((x - 500) / 260.0, 2) - std::pow(t - 0.3, 2) * 3)));
      c = add(c, {grain(x, y, 9) * 0.006, grain(x, y, 9) * 0.006, grain(x, y, 9) * 0.008});
      row(s, y)[x] = pack(c, 0) & 0xFFFFFFu;
    }
  // Metallic rim, 3 pixels, light on top and left.
  for (int i = 1; i <= 3; ++i) {
    // The middle of the three rings is drawn at full strength and the inner and outer ones at
    // 0.55, so the rim has a bright centre line.
    double k = i == 2 ? 1.0 : 0.55;
    bevelRect(s, kPanelX1 - i, kPanelY1 - i, kPanelX2 + i, kPanelY2 + i, scale(rgb(150, 160, 230), k),
              scale(rgb(40, 30, 90), k), 1.0);
  }
  // Viewfinder corners around the picture frame.
  const int fx1 = kFrameX - 1, fy1 = kFrameY - 1, fx2 = kFrameX + kFrameW, fy2 = kFrameY + kFrameH;
  const Rgb corner = rgb(90, 200, 255);
  for (int k = 0; k < 12; ++k) {
    for (int t = 0; t < 2; ++t) {
      double a = 0.6 - k * 0.04;
      blendPixel(s, fx1 + k, fy1 + t, corner, a);
      blendPixel(s, fx1 + t, fy1 + k, corner, a);
      blendPixel(s, fx2 - k, fy1 + t, corner, a);
      blendPixel(s, fx2 - t, fy1 + k, corner, a);
      blendPixel(s, fx1 + k, fy2 - t, corner, a);
      blendPixel(s, fx1 + t, fy2 - k, corner, a);
      blendPixel(s, fx2 - k, fy2 - t, corner, a);
      blendPixel(s, fx2 - t, fy2 - k, corner, a);
    }
  }
  TextStyle cap;
  cap.gw = 8;
  cap.gh = 9;
  cap.advance = 9;
  cap.fill = {rgb(120, 130, 200)};
  drawStyledText(s, kPanelX1 + 4, kTabTop + 9, "CONTENTS", cap);
  drawStyledText(s, 650, kTabTop + 9, "ZOR  DISCMAG", cap);
}

void drawTabs(SDL_Surface* s) {
  using namespace page;
  TextStyle label;
  label.gw = 8;
  label.gh = 11;
  label.advance = 8;
  label.shadow = rgb(0, 0, 0);
  label.shadowOffset = 1;
  for (const Tab& tab : kTabs) {
    Rgb accent = rgb(tab.r, tab.g, tab.b);
    double cx = (tab.x1 + tab.x2) / 2.0, hw = (tab.x2 - tab.x1) / 2.0;
    // Rounded on top, square at the bottom where it joins the panel.
    auto shape = [&](double x, double y) {
      // The max keeps only the part of the rounded box above y = kTabBottom + 2. This cuts off its
      // lower rounded corners so the tab meets the panel squarely.
      return std::max(sdRoundBox(x, y, cx, kTabTop + 14, hw, 14, 6), y - kTabBottom - 2.0);
    };
    // The first fill paints the rim colour over the whole tab; the second, one pixel smaller,
    // paints the body over it.
    fillShape(s, tab.x1 - 1, kTabTop - 1, tab.x2 + 1, kTabBottom + 3, shape,
              [](double, double) { return rgb(150, 160, 230); });
    fillShape(s, tab.x1, kTabTop, tab.x2, kTabBottom + 3,
              [&](double x, double y) { return shape(x, y) + 1; },
              [&](double, double y) {
                double t = (y - kTabTop) / (kTabBottom - kTabTop);
                // The body fades into kListBand so the tab runs into the panel; t × 1.1 reaches
                // the full band colour slightly before kTabBottom.
                return mix(mix(rgb(60, 50, 110), accent, 0.25), kListBand, std::min(1.0, t * 1.1));
              });
    for (int x = tab.x1 + 5; x < tab.x2 - 5; ++x) {  // accent light along the top edge
      blendPixel(s, x, kTabTop + 1, accent, 0.9);
      addPixel(s, x, kTabTop + 2, accent, 0.25);
    }
    std::string text = tab.label;
    label.fill = {rgb(255, 255, 255), mix(accent, rgb(255, 255, 255), 0.35)};
    int tw = textWidth(text, label);
    // Centred on the tab: half the textWidth to the left of cx.
    drawStyledText(s, static_cast<int>(cx) - tw / 2, kTabTop + 7, text, label);
  }
}

// The two arrows of the preview strip are part of the page.
void drawStripArrow(SDL_Surface* s, bool left) {
  using namespace page;
  const double cx = left ? 196.5 : 840.0, cy = left ? 733.0 : 734.0;
  const double sgn = left ? -1 : 1;
  // The tip lies 6 pixels from the centre in the direction sgn and the base 4 pixels behind it, so
  // the left arrow points left and the right one right.
  const double tri[6] = {cx + sgn * 6, cy, cx - sgn * 4, cy - 9, cx - sgn * 4, cy + 9};
  auto shape = [&](double x, double y) { return sdTriangle(x, y, tri) - 1.0; };
  for (int y = static_cast<int>(cy) - 16; y < cy + 16; ++y)
    for (int x = static_cast<int>(cx) - 12; x < cx + 12; ++x) {
      double d = shape(x + 0.5, y + 0.5);
      if (d > 0) addPixel(s, x, y, kNeonCyan, 0.35 * std::exp(-d * 0.6));
    }
  fillShape(s, static_cast<int>(cx) - 12, static_cast<int>(cy) - 14, static_cast<int>(cx) + 12,
            static_cast<int>(cy) + 14, shape, [&](double, double y) {
              // The gradient spans the triangle's height, from cy - 9 to cy + 9.
              return gradient({rgb(240, 250, 255), rgb(90, 190, 255), rgb(40, 90, 200)}, (y - cy + 9) / 18);
            });
}

void drawBottom(SDL_Surface* s) {
  using namespace page;
  // Strip tray: a recessed groove the thumbnails stand in.
  for (int y = kStripY1; y < kStripY2; ++y)
    for (int x = kStripX1; x < kStripX2; ++x) {
      double d = sdRoundBox(x + 0.5, y + 0.5, (kStripX1 + kStripX2) / 2.0, (kStripY1 + kStripY2) / 2.0,
                            (kStripX2 - kStripX1) / 2.0, (kStripY2 - kStripY1) / 2.0, 6);
      // Only pixels inside the rounded tray are darkened. min(1, -d) gives a partial alpha to the
      // outermost pixel, which anti-aliases the edge.
      if (d > 0) continue;
      double t = double(y - kStripY1) / (kStripY2 - kStripY1);
      blendPixel(s, x, y, mix(rgb(4, 4, 12), rgb(14, 12, 32), t), std::min(1.0, -d));
    }
  // Dark and light are passed the other way round from the panel rim, dark on top and left, so the
  // tray reads as sunk in.
  bevelRect(s, kStripX1 + 2, kStripY1, kStripX2 - 2, kStripY2, rgb(20, 18, 40), rgb(110, 110, 190), 0.9);
  // Dots every 4 pixels from x 205 to 817, 3 pixels below the tray's top and 4 above its bottom.
  for (int x = 205; x < 820; x += 4) {  // film perforation dots above and below the thumbnails
    blendPixel(s, x, kStripY1 + 3, rgb(60, 60, 110), 0.8);
    blendPixel(s, x, kStripY2 - 4, rgb(60, 60, 110), 0.8);
  }
  drawStripArrow(s, true);
  drawStripArrow(s, false);

  // Now-playing display: a dark recessed band with a faint scanline texture.
  for (int y = kNowY1; y < kNowY2; ++y)
    for (int x = kNowX1; x < kNowX2; ++x)
      row(s, y)[x] = pack(y % 2 ? kNowBand : add(kNowBand, rgb(2, 2, 4)), 0) & 0xFFFFFFu;
  // Again dark on top and left, for a recessed display.
  bevelRect(s, kNowX1 - 1, kNowY1 - 1, kNowX2 + 1, kNowY2 + 1, rgb(30, 26, 60), rgb(120, 120, 200), 1.0);
  TextStyle label;
  label.gw = 8;
  label.gh = 9;
  label.advance = 9;
  label.fill = {rgb(255, 200, 110), rgb(255, 140, 70)};
  drawStyledText(s, 206, 674, "NOW", label);
  glowDot(s, 240, 678, 2.5, rgb(255, 150, 60), 0.9);

  // Music console: one plate, five engraved symbols on the button regions.
  fillShape(s, 736, kButtonTop - 6, 838, kButtonBottom + 6,
            [](double x, double y) { return sdRoundBox(x, y, 787, 674, 49, 13, 6); },
            [](double, double y) { return gradient({rgb(70, 70, 120), rgb(30, 28, 60), rgb(16, 14, 36)}, (y - 661) / 26); });
  // fabs(d) - 0.5 is negative only within half a pixel of the plate's edge, so this fill draws a
  // thin outline over the plate.
  fillShape(s, 736, kButtonTop - 6, 838, kButtonBottom + 6,
            [](double x, double y) { return std::fabs(sdRoundBox(x, y, 787, 674, 49, 13, 6)) - 0.5; },
            [](double, double) { return rgb(150, 160, 230); }, 0.8);
  // 674, the vertical centre shared by every symbol.
  const double cy = (kButtonTop + kButtonBottom) / 2.0;
  auto ink = [&](double, double y) {
    return gradient({rgb(245, 252, 255), rgb(120, 220, 255), rgb(60, 140, 230)}, (y - cy + 6) / 12);
  };
  // box and tri return distance functions; the symbols below are unions of them, taken with
  // std::min.
  auto box = [&](double x0, double y0, double x1, double y1) {
    return [=](double x, double y) {
      return sdRoundBox(x, y, (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, 0.8);
    };
  };
  auto tri = [&](double tipX, double baseX) {
    return [=](double x, double y) {
      const double v[6] = {baseX, cy - 5.5, tipX, cy, baseX, cy + 5.5};
      return sdTriangle(x, y, v) - 0.3;
    };
  };
  // Draws the glow around the symbol first, then the gradient fill, in a box 20 pixels wide
  // centred on cx.
  auto draw = [&](const std::function<double(double, double)>& sd, double cx) {
    for (int y = kButtonTop - 4; y < kButtonBottom + 4; ++y)
      for (int x = static_cast<int>(cx) - 10; x < cx + 10; ++x) {
        double d = sd(x + 0.5, y + 0.5);
        if (d > 0) addPixel(s, x, y, kNeonCyan, 0.3 * std::exp(-d * 0.8));
      }
    fillShape(s, static_cast<int>(cx) - 9, kButtonTop - 2, static_cast<int>(cx) + 10, kButtonBottom + 2, sd, ink);
  };
  const int* c = kButtonCentres;
  // Previous is a bar 2 pixels wide to the left of a triangle pointing left; next mirrors it.
  auto prevShape = [&, bar = box(c[0] - 6, cy - 5.5, c[0] - 4, cy + 5.5), t = tri(c[0] - 4, c[0] + 6)](double x, double y) {
    return std::min(bar(x, y), t(x, y));
  };
  auto nextShape = [&, bar = box(c[4] + 4, cy - 5.5, c[4] + 6, cy + 5.5), t = tri(c[4] + 4, c[4] - 6)](double x, double y) {
    return std::min(bar(x, y), t(x, y));
  };
  auto pauseShape = [a = box(c[2] - 5, cy - 5.5, c[2] - 1.5, cy + 5.5), b = box(c[2] + 1.5, cy - 5.5, c[2] + 5, cy + 5.5)](double x, double y) {
    return std::min(a(x, y), b(x, y));
  };
  draw(prevShape, c[0]);
  // Play: the tip is 6 pixels right of the centre and the base 5 pixels left.
  draw(tri(c[1] + 6, c[1] - 5), c[1]);
  draw(pauseShape, c[2]);
  draw(box(c[3] - 5, cy - 5, c[3] + 5, cy + 5), c[3]);
  draw(nextShape, c[4]);
  // Each separator is a dark column with a lighter column to its right, like an engraved groove.
  for (int x : {760, 779, 797, 814}) {  // separators between the symbols
    for (int y = kButtonTop + 1; y < kButtonBottom - 1; ++y) {
      blendPixel(s, x, y, rgb(10, 8, 24), 0.7);
      blendPixel(s, x + 1, y, rgb(110, 110, 180), 0.35);
    }
  }
}

// The side columns: the picture arrows sit in two sockets at y 416.
void drawSides(SDL_Surface* s) {
  using namespace page;
  const Rgb line = rgb(90, 90, 170);
  for (int side = 0; side < 2; ++side) {
    // The two side columns are 158 pixels wide: 14..172 left of the panel and 852..1010 right of
    // it.
    int x1 = side == 0 ? 14 : 852, x2 = side == 0 ? 172 : 1010;
    for (int y = 190; y < 640; y += 6) fillRect(s, x1, y, x2 - x1, 1, line, 0.05);
    fillRect(s, x1, 176, x2 - x1, 1, line, 0.5);
    fillRect(s, x1, 650, x2 - x1, 1, line, 0.5);
    double cx = side == 0 ? kLeftArrowX + kArrowShort / 2.0 : kRightArrowEnd - kArrowShort / 2.0;
    double cy = kPictureArrowY + kArrowLong / 2.0;
    for (int y = static_cast<int>(cy) - 40; y < cy + 40; ++y)
      for (int x = static_cast<int>(cx) - 40; x < cx + 40; ++x) {
        double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        // A dark disc of radius 25 at up to 0.6 alpha; clamp(25 - d) softens its last pixel.
        blendPixel(s, x, y, rgb(4, 4, 12), std::clamp(25 - d, 0.0, 1.0) * 0.6);
        double ring = std::fabs(d - 26);
        // mix with side 0 or 1 picks pure cyan for the left socket and pure pink for the right.
        // The ring peaks at radius 26 and stays within 6 pixels of it.
        if (ring < 6) addPixel(s, x, y, mix(kNeonCyan, kNeonPink, side), 0.25 * std::exp(-ring * ring / 2));
      }
  }
  TextStyle cap;
  cap.gw = 8;
  cap.gh = 10;
  cap.advance = 9;
  cap.fill = {rgb(150, 160, 230)};
  drawStyledText(s, 30, 200, "PREVIOUS", cap);
  drawStyledText(s, 868, 200, "NEXT", cap);
  cap.fill = {rgb(100, 100, 170)};
  drawStyledText(s, 30, 620, "ISSUE 01", cap);
  drawStyledText(s, 868, 620, "ZOR DISCMAG", cap);
  drawStyledText(s, 868, 700, "PIXELS", cap);
  drawStyledText(s, 868, 716, "TEXT", cap);
  drawStyledText(s, 868, 732, "SOUND", cap);
  drawStyledText(s, 30, 700, "BROWSE THE", cap);
  drawStyledText(s, 30, 716, "WHOLE ISSUE", cap);
  drawStyledText(s, 30, 732, "BELOW", cap);
}

// drawBackdrop is the only step that writes every pixel; the others draw over it in order. The
// panel overwrites its interior, so the tabs and bottom controls come after it. The last neon line
// runs near the bottom at y 762.
SDL_Surface* makePage() {
  SDL_Surface* s = newSurface(page::kWidth, page::kHeight);
  drawBackdrop(s);
  drawMasthead(s);
  drawSides(s);
  drawPanel(s);
  drawTabs(s);
  drawBottom(s);
  neonLine(s, 0, page::kWidth, 762, 0.5);
  return s;
}

// --- emblems --------------------------------------------------------------------------------

// The round emblem of the loading screen: a chrome "zOr" in a ring of ticks, on transparency.
SDL_Surface* makeEmblem(int size) {
  SDL_Surface* s = newSurface(size, size, true);
  const double c = size / 2.0, r = size * 0.46;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
      // The outer glow falls with distance past r on a scale of 2 % of the size, 6 pixels for the
      // 300-pixel loading emblem.
      if (d > r) blendPixel(s, x, y, rgb(120, 80, 255), 0.5 * std::exp(-(d - r) / (size * 0.02)));
    }
  fillShape(s, 0, 0, size, size, [&](double x, double y) { return std::hypot(x - c, y - c) - r; },
            [&](double x, double y) {
              double t = std::hypot(x - c, y - c) / r;
              // The disc darkens with the square of the distance from the centre.
              return mix(rgb(34, 20, 70), rgb(8, 6, 22), t * t);
            });
  for (int y = 0; y < size; ++y)  // ring of ticks and two neon arcs
    for (int x = 0; x < size; ++x) {
      double dx = x + 0.5 - c, dy = y + 0.5 - c, d = std::hypot(dx, dy);
      double ang = std::atan2(dy, dx);
      // The angle in sixtieths of a turn. tick < 0.12 keeps pixels within 0.12 of a whole number,
      // which gives 60 ticks between 86 % and 95 % of the radius.
      double a = ang / 6.283185 * 60;
      double tick = std::fabs(a - std::round(a));
      if (d > r * 0.86 && d < r * 0.95 && tick < 0.12) blendPixel(s, x, y, rgb(170, 180, 255), 0.8);
      double arc = std::fabs(d - r * 0.78);
      // sin(2·ang) > 0.2 keeps two opposite arcs of the ring at 78 % of the radius, and the sign
      // of sin(ang) colours one pink and the other cyan.
      if (arc < 3 && std::sin(ang * 2) > 0.2) blendPixel(s, x, y, std::sin(ang) > 0 ? kNeonPink : kNeonCyan, 1 - arc / 3);
      if (std::fabs(d - r) < 1.5) blendPixel(s, x, y, rgb(200, 210, 255), 1 - std::fabs(d - r) / 1.5);
    }
  TextStyle st;
  // At size 300 the glyphs are 60x75 with an advance of 66, a 3-pixel outline and a 7-pixel glow
  // radius.
  st.gw = static_cast<int>(size * 0.2);
  st.gh = static_cast<int>(size * 0.25);
  st.advance = st.gw + st.gw / 10;
  st.fill = {rgb(255, 255, 255), rgb(150, 230, 255), rgb(60, 120, 240), rgb(200, 90, 255)};
  st.highlight = 0.7;
  st.outline = rgb(20, 8, 50);
  st.outlineRadius = std::max(1, size / 100);
  st.glow = rgb(120, 60, 255);
  st.glowRadius = std::max(2, size / 40);
  st.glowStrength = 0.6;
  int tw = textWidth("zOr", st);
  // The word is centred by textWidth and raised so the smaller "DISCMAG" line fits below the
  // centre.
  drawStyledText(s, static_cast<int>(c) - tw / 2, static_cast<int>(c - st.gh * 0.62), "zOr", st);
  TextStyle sub;
  // At size 300 the glyphs are 7 wide and 8 high with an advance of 8; they are never narrower
  // than 6.
  sub.gw = std::max(6, size / 40);
  sub.gh = sub.gw + sub.gw / 4;
  sub.advance = sub.gw + sub.gw / 4;
  sub.fill = {rgb(255, 160, 220)};
  int sw = textWidth("DISCMAG", sub);
  drawStyledText(s, static_cast<int>(c) - sw / 2, static_cast<int>(c + st.gh * 0.5), "DISCMAG", sub);
  return s;
}

// The loading screen's corner picture: 137x100, a small wordmark on black.
SDL_Surface* makeCornerLogo() {
  SDL_Surface* s = newSurface(137, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 137; ++x) {
      // The horizontal distance is divided by 1.4, so the purple glow is an ellipse wider than it
      // is tall; beyond d = 60 the pixel is black.
      double d = std::hypot((x - 68.5) / 1.4, y - 50.0);
      row(s, y)[x] = pack(scale(rgb(40, 20, 80), std::max(0.0, 1 - d / 60)), 0) & 0xFFFFFFu;
    }
  TextStyle st;
  st.gw = 30;
  st.gh = 38;
  st.advance = 33;
  st.fill = {rgb(255, 255, 255), rgb(150, 230, 255), rgb(60, 120, 240), rgb(200, 90, 255)};
  st.highlight = 0.7;
  st.outline = rgb(20, 8, 50);
  st.outlineRadius = 1;
  st.glow = rgb(120, 60, 255);
  st.glowRadius = 4;
  st.glowStrength = 0.6;
  drawStyledText(s, (137 - textWidth("zOr", st)) / 2, 16, "zOr", st);
  for (int x = 14; x < 123; ++x) {
    // t runs from 0 at x 14 towards 1 at x 123, and sin(t·π) fades the line out at both ends.
    double t = (x - 14) / 109.0;
    blendPixel(s, x, 66, mix(kNeonCyan, kNeonPink, t), std::sin(t * 3.14159));
  }
  TextStyle sub;
  sub.gw = 7;
  sub.gh = 8;
  sub.advance = 8;
  sub.fill = {rgb(200, 200, 255)};
  drawStyledText(s, (137 - textWidth("DISCMAG", sub)) / 2, 74, "DISCMAG", sub);
  return s;
}

SDL_Surface* makeIcon() {
  SDL_Surface* s = newSurface(32, 32, true);
  fillShape(s, 0, 0, 32, 32, [](double x, double y) { return sdRoundBox(x, y, 16, 16, 15, 15, 6); },
            [](double, double y) { return gradient({rgb(90, 50, 170), rgb(30, 16, 70)}, y / 32); });
  // A thin outline on the rounded square's edge, drawn the same way as on the music console plate.
  fillShape(s, 0, 0, 32, 32, [](double x, double y) { return std::fabs(sdRoundBox(x, y, 16, 16, 15, 15, 6)) - 0.6; },
            [](double, double) { return rgb(120, 220, 255); });
  TextStyle st;
  st.gw = 22;
  st.gh = 22;
  st.advance = 22;
  st.fill = {rgb(255, 255, 255), rgb(150, 230, 255), rgb(255, 120, 220)};
  st.outline = rgb(20, 8, 50);
  st.outlineRadius = 1;
  drawStyledText(s, 6, 6, "Z", st);
  return s;
}

// --- information page -----------------------------------------------------------------------

SDL_Surface* makeInfoPage() {
  const int w = 637, h = 470;
  SDL_Surface* s = newSurface(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double n = fbm(x / 160.0, y / 160.0, 4, 5150);
      Rgb c = mix(rgb(16, 12, 38), rgb(8, 8, 22), y / double(h));
      row(s, y)[x] = pack(add(c, scale(rgb(60, 30, 110), std::pow(n, 3) * 0.6)), 0) & 0xFFFFFFu;
    }
  TextStyle title;
  title.gw = 40;
  title.gh = 48;
  title.advance = 44;
  title.fill = {rgb(255, 255, 255), rgb(150, 230, 255), rgb(60, 120, 240), rgb(200, 90, 255)};
  title.highlight = 0.6;
  title.outline = rgb(20, 8, 50);
  title.outlineRadius = 2;
  title.glow = rgb(120, 60, 255);
  title.glowRadius = 6;
  title.glowStrength = 0.5;
  drawStyledText(s, 24, 18, "zOr", title);
  TextStyle head;
  head.gw = 12;
  head.gh = 14;
  head.advance = 13;
  head.fill = {rgb(255, 250, 220), rgb(255, 170, 80)};
  head.shadow = rgb(0, 0, 0);
  head.shadowOffset = 1;
  drawStyledText(s, 180, 24, "ISSUE 01 - THE DEMO ISSUE", head);
  TextStyle body;
  body.gw = 8;
  body.gh = 9;
  body.advance = 8;
  body.fill = {rgb(215, 220, 245)};
  body.shadow = rgb(0, 0, 0);
  body.shadowOffset = 1;
  drawStyledText(s, 180, 48, "A disc magazine of pixels, text and sound.", body);
  neonLine(s, 20, w - 20, 84, 0.8);

  const char* about[] = {
      "Welcome to the first issue of zOr. Everything you see and hear",
      "here is made by code: procedural paintings in the HIRES gallery,",
      "text art in the ASCII section and tracked tunes in MUSIC.",
      "",
      "Pick a section with the tabs above the page, then an artist, then",
      "a work. The strip at the bottom holds every picture of the issue:",
      "rest the mouse on a thumbnail to preview it, click to open it.",
  };
  // Lines advance 13 pixels. The key table below advances 19 per row to leave room for the boxes
  // behind the key names.
  int y = 100;
  for (const char* line : about) {
    drawStyledText(s, 24, y, line, body);
    y += 13;
  }
  y += 12;
  drawStyledText(s, 24, y, "KEYS AND MOUSE", head);
  y += 24;
  struct Key { const char* key; const char* what; };
  const Key keys[] = {
      {"ESC / Q", "quit the magazine"},
      {"UP / DOWN", "scroll a list or a tall picture"},
      {"LEFT / RIGHT", "scroll the thumbnail strip"},
      {"MOUSE WHEEL", "scrolls lists, pictures and the strip"},
      {"CLICK PICTURE", "full screen; click again to go back"},
      {"ARROWS AT SIDES", "previous and next picture"},
      {"P", "restart the tune"},
      {"S", "stop the tune"},
      {"MUSIC BUTTONS", "previous, play, pause, stop, next"},
  };
  TextStyle keyStyle = body;
  keyStyle.fill = {rgb(120, 230, 255)};
  for (const Key& k : keys) {
    // A rounded box 140x14 behind each key name, centred at x 94 and 4.5 pixels below the top of
    // the text.
    fillShape(s, 22, y - 3, 166, y + 12, [&](double px, double py) { return sdRoundBox(px, py, 94, y + 4.5, 70, 7, 3); },
              [](double, double) { return rgb(36, 30, 80); }, 0.8);
    drawStyledText(s, 30, y, k.key, keyStyle);
    drawStyledText(s, 184, y, k.what, body);
    y += 19;
  }
  TextStyle foot = body;
  foot.fill = {rgb(255, 120, 200)};
  drawStyledText(s, 24, h - 26, "ASCII * HIRES * MUSIC * INFO      see you in issue 02", foot);
  // The bevel outlines the whole page after everything else is drawn.
  bevelRect(s, 0, 0, w, h, rgb(150, 160, 230), rgb(40, 30, 90), 0.8);
  return s;
}

// Takes ownership: the surface is freed after saving, whatever the result. A null surface reports
// false without saving.
bool saveOwned(SDL_Surface* s, const std::string& path, bool (*save)(SDL_Surface*, const std::string&)) {
  if (!s) return false;
  bool ok = save(s, path);
  SDL_FreeSurface(s);
  return ok;
}

// Quality 92 for the page background, instead of saveJpeg's default of 90.
bool saveJpegPage(SDL_Surface* s, const std::string& path) { return saveJpeg(s, path, 92); }
}  // namespace

SDL_Surface* makeLargeFont() {
  // 32x28 cells in 10 columns and 6 rows: 60 glyphs from character 32 in a 320x168 picture,
  // blended against kListBand.
  return makeFont(largeFontStyle(), 32, 28, 10, 6, 32, 2, 2, kListBand);
}
SDL_Surface* makeSmallFont() {
  // 16x10 cells in 20 columns and 4 rows: 80 glyphs from character 32 in a 320x40 picture, blended
  // against kNowBand.
  return makeFont(smallFontStyle(), 16, 10, 20, 4, 32, 1, 0, kNowBand);
}
SDL_Surface* makePageBackground() { return makePage(); }

// The viewer shows the loading picture without its alpha, on black: fade each pixel's colour
// by its alpha so the glow ends in black instead of a hard coloured square.
SDL_Surface* onBlack(SDL_Surface* s) {
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
      // Colour is scaled by alpha and alpha is kept. An r of 200 at alpha 128 becomes 200 × 128 /
      // 255 = 100 in integer arithmetic.
      row[x] = SDL_MapRGBA(s->format, Uint8(r * a / 255), Uint8(g * a / 255), Uint8(b * a / 255), a);
    }
  }
  SDL_UnlockSurface(s);
  // Returns the same surface so the call can be nested inside saveOwned.
  return s;
}

bool writeResources(const std::string& magDir) {
  const std::string images = magDir + "/zorResources/Images/", fonts = magDir + "/zorResources/Fonts/";
  // All three folders must exist before any picture is written.
  if (!makeDirs(images) || !makeDirs(fonts) || !makeDirs(magDir + "/INFO")) return false;
  // Each later save runs before `&& ok` is checked, so every picture is attempted even after a
  // failure, and ok ends false if any one failed.
  bool ok = saveOwned(makePage(), images + "zor.jpg", saveJpegPage);
  ok = saveOwned(onBlack(makeEmblem(300)), images + "loading.png", savePng) && ok;
  ok = saveOwned(makeArrow(Dir::Up), images + "btn_up.png", savePng) && ok;
  ok = saveOwned(makeArrow(Dir::Down), images + "btn_down.png", savePng) && ok;
  ok = saveOwned(makeArrow(Dir::Left), images + "btn_left.png", savePng) && ok;
  ok = saveOwned(makeArrow(Dir::Right), images + "btn_right.png", savePng) && ok;
  ok = saveOwned(makeLargeFont(), fonts + "275.bmp", saveFontBmp) && ok;
  ok = saveOwned(makeSmallFont(), fonts + "164.bmp", saveFontBmp) && ok;
  ok = saveOwned(makeInfoPage(), magDir + "/INFO/zor.png", savePng) && ok;
  return ok;
}

bool writeXpmHeaders(const std::string& srcDir) {
  // Both pictures are held by Surface and freed on return; the icon header is written only if the
  // logo header was.
  Surface logo(makeCornerLogo()), icon(makeIcon());
  return writeXpmHeader(logo.get(), srcDir + "/loading/logo_xpm.h", "zorLogoXpm",
                        "The loading screen's corner picture, 137x100.", 256) &&
         writeXpmHeader(icon.get(), srcDir + "/platform/icon_xpm.h", "zorIconXpm",
                        "The window icon, 32x32, transparent outside its rounded square.", 255);
}

}  // namespace gen
