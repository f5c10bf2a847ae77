// The screen, the bitmap fonts, the blit helpers and the arrow buttons.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include "app/app.h"
#include "support/fixture.h"
#include "ui/buttons.h"
#include "ui/regions.h"
#include "ui/screen.h"

using fixture::Rgb;
using fixture::pixelAt;

namespace {
constexpr Rgb kBlack{0, 0, 0};

class ScreenFixture : public fixture::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    startScreen();
    screen = ZorApp::instance().screen;
  }
  // A pixel inside the glyph cell drawn at (x, y).
  Rgb glyphAt(int x, int y) { return pixelAt(screen->surface, x + 4, y + 4); }
  ZorScreen* screen = nullptr;
};

TEST_F(ScreenFixture, OpensTheWindowWithCaptionBackgroundAndFonts) {
  EXPECT_EQ(screen->surface->w, 1024);
  EXPECT_EQ(screen->surface->h, 768);
  EXPECT_EQ(screen->surface->format->BitsPerPixel, 32);
  char* caption = nullptr;
  SDL_WM_GetCaption(&caption, nullptr);
  EXPECT_STREQ(caption, "zOr discmag");
  blitAt(0, 0, screen->background, screen->surface);
  EXPECT_EQ(pixelAt(screen->surface, 1023, 767), fixture::kBackground);
  EXPECT_TRUE(screen->largeFont.image->flags & SDL_SRCCOLORKEY);
  EXPECT_TRUE(screen->smallFont.image->flags & SDL_SRCCOLORKEY);
  EXPECT_EQ(screen->largeFont.cellWidth, 32);
  EXPECT_EQ(screen->smallFont.cellHeight, 10);
}

TEST_F(ScreenFixture, FontCellLookup) {
  struct Case {
    bool large;
    unsigned char code;
    int sourceX, sourceY;
  };
  const Case cases[] = {
      {true, 'A', 96, 84},     // index 33: column 3, row 3
      {true, ' ', 0, 0},       // the first cell
      {true, '[', 288, 140},   // the last cell of the large font
      {true, 'a', 0, 168},     // outside: just below the grid
      {false, 'o', 304, 30},   // the last cell of the small font
      {false, 'p', 0, 40},     // outside the small font
      {false, 200, 0, 40},     // bytes above 127 never match
  };
  for (const Case& c : cases) {
    ZorFont& font = c.large ? screen->largeFont : screen->smallFont;
    font.drawChar(c.code, 0, 0, screen->surface);
    EXPECT_EQ(font.source.x, c.sourceX) << int(c.code);
    EXPECT_EQ(font.source.y, c.sourceY) << int(c.code);
  }
}

TEST_F(ScreenFixture, DrawTextAdvancesOneCellPerByteAndSkipsUnknownCodes) {
  SDL_FillRect(screen->surface, nullptr, 0);
  drawText(100, 200, "AaB\xC8" "C", screen->largeFont, screen->surface);
  EXPECT_EQ(glyphAt(100, 200), fixture::glyphColour('A'));
  EXPECT_EQ(glyphAt(132, 200), kBlack);  // lower case: no glyph in the large font
  EXPECT_EQ(glyphAt(164, 200), fixture::glyphColour('B'));
  EXPECT_EQ(glyphAt(196, 200), kBlack);  // byte 200
  EXPECT_EQ(glyphAt(228, 200), fixture::glyphColour('C'));
  // The margin of the cell is black and transparent: the background stays.
  EXPECT_EQ(pixelAt(screen->surface, 100, 200), kBlack);

  drawText(10, 10, "o", screen->smallFont, screen->surface);
  EXPECT_EQ(pixelAt(screen->surface, 14, 14), fixture::glyphColour('o'));
  // The caller's font is untouched: drawing works on a copy.
  EXPECT_EQ(screen->largeFont.destination.x, 0);
}

TEST_F(ScreenFixture, TextPastTheRightEdgeIsClipped) {
  SDL_FillRect(screen->surface, nullptr, 0);
  drawText(1000, 300, "ABCD", screen->largeFont, screen->surface);
  EXPECT_EQ(pixelAt(screen->surface, 1004, 304), fixture::glyphColour('A'));
  EXPECT_EQ(pixelAt(screen->surface, 0, 304), kBlack);  // not wrapped to the next line
  drawText(0, 0, "", screen->largeFont, screen->surface);
  EXPECT_EQ(pixelAt(screen->surface, 4, 4), kBlack);
}

TEST_F(ScreenFixture, BlitToScreenClipsToTheSource) {
  SDL_Surface* tall = SDL_CreateRGBSurface(SDL_SWSURFACE, 50, 100, 32, 0xff0000, 0xff00, 0xff, 0);
  SDL_FillRect(tall, nullptr, SDL_MapRGB(tall->format, 255, 0, 0));
  SDL_Rect lower{0, 60, 50, 40};
  SDL_FillRect(tall, &lower, SDL_MapRGB(tall->format, 0, 255, 0));
  struct Case {
    Uint16 width;
    Sint16 sourceY;
    Rgb atOrigin;
  };
  const Case cases[] = {
      {50, 0, {255, 0, 0}},   // from the top
      {50, 60, {0, 255, 0}},  // scrolled: the lower part comes first
      {50, 100, kBlack},      // at the source's height: nothing
      {50, 120, kBlack},      // beyond it: nothing
      {0, 0, kBlack},         // zero width: nothing
  };
  for (const Case& c : cases) {
    SDL_FillRect(screen->surface, nullptr, 0);
    blitToScreen(tall, screen, 300, 300, c.width, 40, c.sourceY);
    EXPECT_EQ(pixelAt(screen->surface, 300, 300), c.atOrigin) << c.sourceY << " " << c.width;
  }
  // Only the requested width is revealed.
  SDL_FillRect(screen->surface, nullptr, 0);
  blitToScreen(tall, screen, 300, 300, 20, 40, 0);
  EXPECT_EQ(pixelAt(screen->surface, 319, 300), Rgb({255, 0, 0}));
  EXPECT_EQ(pixelAt(screen->surface, 320, 300), kBlack);
  // blitAt with negative coordinates draws the part that falls on the target.
  SDL_FillRect(screen->surface, nullptr, 0);
  blitAt(-10, -70, tall, screen->surface);
  EXPECT_EQ(pixelAt(screen->surface, 0, 0), Rgb({0, 255, 0}));
  EXPECT_EQ(pixelAt(screen->surface, 39, 29), Rgb({0, 255, 0}));
  EXPECT_EQ(pixelAt(screen->surface, 40, 0), kBlack);
  SDL_FreeSurface(tall);
}

class ButtonsFixture : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    buttons = new ZorButtons();
    ZorApp::instance().buttons = buttons;
  }
  ZorButtons* buttons = nullptr;
  RegionRegistry& registry = RegionRegistry::instance();
};

TEST_F(ButtonsFixture, StripArrowsTakeTheUpPictureOnItsSide) {
  using fixture::kUpHeight;
  using fixture::kUpWidth;
  ASSERT_EQ(registry.previewScrollButtonRegions.size(), 2u);
  const ZorRegions& back = *registry.previewScrollButtonRegions[0];
  const ZorRegions& forward = *registry.previewScrollButtonRegions[1];
  EXPECT_EQ(back.id, 1);
  EXPECT_EQ(back.x1, 188);
  EXPECT_EQ(back.x2, 188 + kUpHeight);
  EXPECT_EQ(back.y1, 719);
  EXPECT_EQ(back.y2, 719 + kUpWidth);
  EXPECT_EQ(forward.id, 2);
  EXPECT_EQ(forward.x1, 830);
  EXPECT_EQ(forward.x2, 830 + kUpHeight);
  EXPECT_EQ(forward.y1, 720);
  EXPECT_EQ(forward.y2, 720 + kUpWidth);
  EXPECT_TRUE(registry.scrollButtonRegions.empty());  // nothing drawn yet
}

TEST_F(ButtonsFixture, DrawingAnArrowRegistersEveryLoadedPicture) {
  ASSERT_TRUE(buttons->drawUpArrow());
  EXPECT_EQ(pixelAt(screen->surface, 815, 190), fixture::kUpArrow);
  ASSERT_EQ(registry.scrollButtonRegions.size(), 2u);  // up and down, both loaded at construction
  EXPECT_EQ(registry.scrollButtonRegions[1]->id, 5);
  EXPECT_EQ(registry.scrollButtonRegions[1]->y1, 640);

  ASSERT_TRUE(buttons->drawLeftArrow(false));
  ASSERT_TRUE(buttons->drawRightArrow(false));
  // Up, down, and two rectangles each for left and right.
  ASSERT_EQ(registry.scrollButtonRegions.size(), 6u);
  using fixture::kSideHeight;
  using fixture::kSideWidth;
  const ZorRegions& leftStrip = *registry.scrollButtonRegions[2];
  EXPECT_EQ(leftStrip.x2, kSideWidth + 100);
  EXPECT_EQ(leftStrip.y2, 768);
  const ZorRegions& rightPanel = *registry.scrollButtonRegions[5];
  EXPECT_EQ(rightPanel.x1, 842);
  EXPECT_EQ(rightPanel.y1, 416 - 2 * kSideHeight);
  EXPECT_EQ(rightPanel.y2, 416 + 3 * kSideHeight);
  EXPECT_EQ(registry.scrollButtonRegions[4]->x1, 974 - kSideWidth);

  // The regions come back with every refresh, whichever arrow is drawn.
  ASSERT_TRUE(buttons->drawDownArrow());
  EXPECT_EQ(registry.scrollButtonRegions.size(), 6u);
}

TEST_F(ButtonsFixture, FramedArrowsSitOnDarkPanelsFullScreenOnesAtTheEdges) {
  using fixture::kSideHeight;
  using fixture::kSideWidth;
  blitAt(0, 0, screen->background, screen->surface);
  buttons->drawLeftArrow(false);
  buttons->drawRightArrow(false);
  EXPECT_EQ(pixelAt(screen->surface, 80, 416), fixture::kLeftArrow);
  EXPECT_EQ(pixelAt(screen->surface, 915 - kSideWidth, 416), fixture::kRightArrow);
  // The panel keeps about 105/255 of the background's brightness.
  const Rgb shaded = pixelAt(screen->surface, 10, 416 - 2 * kSideHeight);
  EXPECT_NEAR(shaded.b, 80 * 105 / 255, 2);
  EXPECT_EQ(pixelAt(screen->surface, 10, 416 - 2 * kSideHeight - 1), fixture::kBackground);
  EXPECT_EQ(pixelAt(screen->surface, 191, 416), fixture::kBackground);

  blitAt(0, 0, screen->background, screen->surface);
  buttons->drawLeftArrow(true);
  buttons->drawRightArrow(true);
  EXPECT_EQ(pixelAt(screen->surface, 0, 416), fixture::kLeftArrow);
  EXPECT_EQ(pixelAt(screen->surface, 1023, 416), fixture::kRightArrow);
  EXPECT_EQ(pixelAt(screen->surface, 10, 410), fixture::kBackground);  // no panel
}

TEST_F(ButtonsFixture, AMissingPictureIsNotDrawnAndLeavesTheRegionsAlone) {
  std::remove((mag() + "/zorResources/Images/btn_left.png").c_str());
  EXPECT_FALSE(buttons->drawLeftArrow(false));
  EXPECT_TRUE(registry.scrollButtonRegions.empty());
  EXPECT_TRUE(buttons->drawRightArrow(false));
  EXPECT_EQ(registry.scrollButtonRegions.size(), 4u);
}
}  // namespace
