/*
 * Exercises the magazine's thumbnail strip along the bottom band of the screen: where thumbnails
 * and their click regions land, the hover preview, opening a picture by click, and scrolling.
 * StripTest starts the screen and makes a menu and a gallery. buildStrip then writes pictures
 * through the fixture, lists them in a catalogue and constructs a ZorMagazine, which is handed the
 * gallery, loading screen, menu and screen by reference. Tests drive the magazine with hover,
 * click and scroll calls and read the screen surface pixel by pixel, often after blank() paints it
 * black so that any drawing shows. Region bounds are read from the RegionRegistry singleton.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "catalogue/magazine.h"
#include "loading/loading_screen.h"
#include "support/fixture.h"
#include "ui/menu.h"
#include "ui/regions.h"
#include "ui/screen.h"
#include "viewer/gallery.h"

namespace {

using fixture::Rgb;

constexpr Rgb kBackground = fixture::kBackground;
// The colour blank() fills with, so that it shows where nothing was drawn.
constexpr Rgb kBlack{0, 0, 0};

// The page right after start-up: the background under the fade's last veil.
bool nearBackground(const Rgb& c) {
  // Allows up to 2 levels of difference on each component.
  return std::abs(c.r - kBackground.r) <= 2 && std::abs(c.g - kBackground.g) <= 2 && std::abs(c.b - kBackground.b) <= 2;
}

// Gives each picture index its own colour; index 0 gives (30, 220, 180) and index 1 gives (50,
// 205, 60).
Rgb colourOf(int index) { return Rgb{Uint8(30 + 20 * index), Uint8(220 - 15 * index), Uint8(index % 2 ? 60 : 180)}; }

// Picture shapes and the thumbnails they give.
struct Shape {
  int width, height;
};
// Each thumbnail's strip slot is its width plus a 20-pixel gap: 60 for landscape, 57 for portrait,
// 70 for square.
constexpr Shape kLandscape{640, 480};  // thumbnail 40 x 30, preview 300 x 225
constexpr Shape kPortrait{480, 640};   // thumbnail 37 x 50, preview 300 x 400
constexpr Shape kSquare{500, 500};     // thumbnail 50 x 50

class StripTest : public fixture::ScreenTest {
 protected:
  void SetUp() override {
    fixture::ScreenTest::SetUp();
    startScreen();
    // Every pixel check reads this surface through at().
    surface = ZorApp::instance().screen->surface;
    menu = std::make_unique<ZorMenu>();
    gallery = std::make_unique<ZorGallery>();
  }
  void TearDown() override {
    // The magazine was given references to the loading screen, gallery and menu, so it is
    // destroyed before them.
    magazine.reset();
    loading.reset();
    gallery.reset();
    menu.reset();
    fixture::ScreenTest::TearDown();
  }

  // An issue of pictures of these shapes, picture i in colour i, built into a strip.
  void buildStrip(const std::vector<Shape>& shapes, int tunes = 0) {
    ZorFile catalogue;
    for (size_t i = 0; i < shapes.size(); ++i) {
      const std::string name = "pic" + std::to_string(10 + i) + ".bmp";
      fixture::addPicture(mag(), "HIRES", "artist", name, shapes[i].width, shapes[i].height, colourOf(int(i)));
      // The entry's path is the folder layout under mag() that was given to addPicture.
      catalogue.artEntries.push_back({"HIRES", "artist", name, mag() + "/HIRES/artist/" + name});
    }
    // Tune entries make the issue contain music; the check below shows they add no previews.
    for (int i = 0; i < tunes; ++i) catalogue.artEntries.push_back({"MUSIC", "artist", "tune.mod", "tune.mod"});
    ZorApp& app = ZorApp::instance();
    loading = std::make_unique<ZorLoadingScreen>(*app.screen);
    magazine = std::make_unique<ZorMagazine>(catalogue, *gallery, *loading, *menu, *app.screen);
    ASSERT_TRUE(magazine->ready);
    ASSERT_EQ(magazine->previews.size(), shapes.size());
  }
  Rgb at(int x, int y) const { return fixture::pixelAt(surface, x, y); }
  void blank() { SDL_FillRect(surface, nullptr, 0); }

  SDL_Surface* surface = nullptr;
  std::unique_ptr<ZorMenu> menu;
  std::unique_ptr<ZorGallery> gallery;
  std::unique_ptr<ZorLoadingScreen> loading;
  std::unique_ptr<ZorMagazine> magazine;
};

// Three landscape slots of 60 start at 205, 265 and 325. Each region spans its slot, gap included,
// over y 700 to 750. The 40 × 30 picture fills x to left + 39 and y 700 to 729.
TEST_F(StripTest, LaysOutThumbnailsWithTheirGapsAndRegions) {
  buildStrip({kLandscape, kLandscape, kLandscape});
  const RegionRegistry& registry = RegionRegistry::instance();
  ASSERT_EQ(registry.previewImageRegions.size(), 3u);
  const int lefts[] = {205, 265, 325};
  for (int i = 0; i < 3; ++i) {
    const ZorPreviewImageRegions& r = *registry.previewImageRegions[size_t(i)];
    EXPECT_EQ(r.id, i);
    EXPECT_EQ(r.x1, lefts[i]);
    EXPECT_EQ(r.x2, lefts[i] + 60);
    EXPECT_EQ(r.y1, 700);
    EXPECT_EQ(r.y2, 750);
    EXPECT_TRUE(magazine->previews[size_t(i)]->visible);
    EXPECT_EQ(at(lefts[i], 700), colourOf(i));
    EXPECT_EQ(at(lefts[i] + 39, 729), colourOf(i));
    EXPECT_TRUE(nearBackground(at(lefts[i] + 40, 710))) << "gap after thumbnail " << i;
    EXPECT_TRUE(nearBackground(at(lefts[i] + 20, 730))) << "below thumbnail " << i;
  }
  // A shared edge belongs to the earlier thumbnail.
  EXPECT_EQ(registry.previewImageAt(265, 720), 0);
  // x 265 is both the right edge of region 0 and the left edge of region 1; it is credited to 0,
  // and 266 to 1.
  EXPECT_EQ(registry.previewImageAt(266, 720), 1);
}

TEST_F(StripTest, PreviewStandsOnTheMouseAndStaysOnScreen) {
  std::vector<Shape> shapes(10, kLandscape);
  // The portrait slot is 57 wide, so the landscape slot of index i ≥ 1 starts at 262 + 60(i - 1):
  // index 8 at 682 and index 9 at 742.
  shapes[0] = kPortrait;  // regions: 205-262, then 60 each: ..., 682-742, 742-802
  buildStrip(shapes);
  struct Case {
    int mouseX, mouseY, index, left, width, height;
  };
  // The preview's left edge is the mouse x, unless it would pass 1024: 790 + 300 would end at
  // 1090, so the preview starts at 1024 - 300 = 724. Its bottom row is mouseY - 1.
  const Case cases[] = {
      {790, 720, 9, 724, 300, 225},  // pushed left to end at 1024
      {700, 720, 8, 700, 300, 225},
      {230, 701, 0, 230, 300, 400},  // bottom edge on the mouse: y 301 to 700
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mouseX);
    blank();
    magazine->hover(c.mouseX, c.mouseY);
    EXPECT_TRUE(magazine->previewShown);
    const int top = c.mouseY - c.height;
    const Rgb colour = colourOf(c.index);
    EXPECT_EQ(at(c.left, top), colour);
    EXPECT_EQ(at(c.left + c.width - 1, c.mouseY - 1), colour);
    EXPECT_EQ(at(c.left - 1, top + 10), kBackground);
    // When the preview ends exactly at 1024 there is no pixel to its right to check.
    if (c.left + c.width < 1024) {
      EXPECT_EQ(at(c.left + c.width, top + 10), kBackground);
    }
    EXPECT_EQ(at(c.left + 10, top - 1), kBackground);
    // The page under it was repainted, with the strip.
    EXPECT_EQ(at(100, 100), kBackground);
  }
  // Leaving the band at its edges takes the preview away.
  for (int x : {205, 800}) {
    magazine->hover(700, 720);
    ASSERT_EQ(at(700, 600), colourOf(8));
    magazine->hover(x, 720);
    EXPECT_FALSE(magazine->previewShown) << x;
    EXPECT_EQ(at(700, 600), kBackground) << x;
    // (685, 700) lies in thumbnail 8's slot at 682, so the strip is back after the preview goes.
    EXPECT_EQ(at(685, 700), colourOf(8)) << "the strip is drawn again";
  }
}

TEST_F(StripTest, ThumbnailPastTheRightEndIsHiddenButOpensOnClick) {
  // Portrait thumbnails take 57 pixels each: the eleventh starts at 775 and would end at 832.
  buildStrip(std::vector<Shape>(11, kPortrait));
  EXPECT_TRUE(magazine->previews[9]->visible);
  EXPECT_FALSE(magazine->previews[10]->visible);
  EXPECT_TRUE(nearBackground(at(780, 720)));
  blank();
  magazine->hover(790, 720);
  EXPECT_FALSE(magazine->previewShown);
  EXPECT_EQ(at(790, 600), kBlack) << "nothing drawn";
  // A hidden thumbnail still has its click region: clicking it opens picture 10 and switches the
  // menu to the ASCII section.
  EXPECT_TRUE(magazine->click(790, 720));
  EXPECT_EQ(magazine->openedIndex, 10);
  EXPECT_EQ(menu->section, kSectionAscii);
}

TEST_F(StripTest, TheOpenedThumbnailShowsNoPreviewUntilAnotherWasShown) {
  buildStrip(std::vector<Shape>(5, kLandscape));  // thumbnail 2 at 325, 3 at 385
  // Sets a section other than ASCII, so the switch caused by the click can be seen.
  menu->section = kSectionHires;
  // y 690 is above the band's top at 700.
  EXPECT_FALSE(magazine->click(230, 690)) << "above the band";
  EXPECT_TRUE(magazine->click(330, 720));
  EXPECT_TRUE(magazine->pictureOpened);
  EXPECT_EQ(magazine->openedIndex, 2);
  EXPECT_EQ(menu->section, kSectionAscii);
  // Clicking the thumbnail that is already open returns false.
  EXPECT_FALSE(magazine->click(330, 720)) << "the same thumbnail again";

  blank();
  magazine->hover(330, 720);
  EXPECT_EQ(at(330, 600), kBlack) << "no preview over the opened thumbnail";
  // Leaving the band keeps the opened picture on the screen.
  magazine->hover(330, 760 + 400);
  EXPECT_EQ(at(330, 600), kBlack);

  magazine->hover(390, 720);
  EXPECT_EQ(at(390, 600), colourOf(3));
  // Showing another picture's preview clears pictureOpened, after which the first thumbnail shows
  // its preview again.
  EXPECT_FALSE(magazine->pictureOpened);
  magazine->hover(330, 720);
  EXPECT_EQ(at(330, 600), colourOf(2));
}

TEST_F(StripTest, ForwardScrollStopsNearTheEndOfTheStrip) {
  struct Case {
    std::vector<Shape> shapes;
    int steps;  // forward steps possible
  };
  // Nine landscape slots of 60 plus one square slot of 70 make a 610-pixel strip.
  std::vector<Shape> total610(9, kLandscape);
  total610.push_back(kSquare);
  // A strip 600 wide allows no forward step; 610 allows one step of 20.
  const Case cases[] = {{std::vector<Shape>(10, kLandscape), 0}, {total610, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    buildStrip(c.shapes);
    for (int step = 0; step < c.steps; ++step) EXPECT_TRUE(magazine->scrollForward());
    blank();
    EXPECT_FALSE(magazine->scrollForward());
    // A refused scroll draws nothing, so the blanked surface stays black.
    EXPECT_EQ(at(500, 400), kBlack) << "nothing drawn at the end";
    EXPECT_EQ(magazine->scrollOffset, -20 * c.steps);
    // Destroys the magazine before its loading screen and clears the registry, so the next case
    // starts from an empty set of regions.
    magazine.reset();
    loading.reset();
    RegionRegistry::instance().clearPreviewImageRegions();
  }
}

TEST_F(StripTest, BackScrollReturnsToTheStartAndNoFurther) {
  buildStrip(std::vector<Shape>(12, kLandscape));
  blank();
  // At offset 0 a back scroll is refused and draws nothing.
  EXPECT_FALSE(magazine->scrollBack());
  EXPECT_EQ(at(500, 400), kBlack) << "nothing drawn";

  EXPECT_TRUE(magazine->scrollForward());
  EXPECT_TRUE(magazine->scrollForward());
  EXPECT_EQ(magazine->scrollOffset, -40);
  // The first thumbnail now starts at 165, left of 205, and is not drawn; the second is at 225.
  EXPECT_EQ(at(210, 710), kBackground);
  EXPECT_EQ(at(225, 710), colourOf(1));
  EXPECT_FALSE(magazine->previews[0]->visible);
  EXPECT_TRUE(magazine->previews[1]->visible);

  EXPECT_TRUE(magazine->scrollBack());
  EXPECT_TRUE(magazine->scrollBack());
  EXPECT_EQ(magazine->scrollOffset, 0);
  // After two back steps thumbnail 0 is back at 205 and drawn again.
  EXPECT_EQ(at(205, 710), colourOf(0));
  EXPECT_FALSE(magazine->scrollBack());
}

TEST_F(StripTest, AnIssueOfTunesHasAnEmptyStripThatNeverScrolls) {
  buildStrip({}, 3);
  // An issue that has only tunes still lays out successfully, with no regions, and every scroll,
  // hover or click then does nothing.
  EXPECT_TRUE(magazine->layoutStrip(false));
  EXPECT_TRUE(RegionRegistry::instance().previewImageRegions.empty());
  EXPECT_FALSE(magazine->scrollForward());
  EXPECT_FALSE(magazine->scrollBack());
  magazine->hover(230, 720);
  EXPECT_FALSE(magazine->previewShown);
  EXPECT_FALSE(magazine->click(230, 720));
}

}  // namespace
