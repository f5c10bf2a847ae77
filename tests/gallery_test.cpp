// The image viewer: framing and centring, paging, scrolling, full screen, the slide-in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include <string>

#include "app/app.h"
#include "catalogue/file.h"
#include "support/app_fixture.h"
#include "ui/menu.h"
#include "ui/regions.h"
#include "viewer/gallery.h"

using namespace fixture;

namespace {

constexpr Rgb kRed{220, 20, 20}, kGreen{20, 220, 20}, kBlue{20, 20, 220}, kWhite{250, 250, 250};
constexpr Rgb kBlack{0, 0, 0};

// show sets the HIRES section before showFramed so the framed view belongs to that section.
// openFirst needs at least one catalogue entry, since at() throws on an empty list.
class GalleryTest : public AppTest {
 protected:
  // Shows a HIRES work framed, as the item list or the strip would.
  void show(const std::string& path) {
    menu().section = kSectionHires;
    gallery().showFramed(path);
  }
  void openFirst() { show(catalogue().artEntries.at(0).path); }
  // (500, 400) lies inside the area where a framed click switches to full screen, as the toggle
  // cases below show. From full screen, the same click leaves it.
  void toFullScreen() { click(500, 400); }
};

}  // namespace

TEST_F(GalleryTest, FramedCentring) {
  // Each pair of sizes sits on either side of a step in the frame origin. Widening 652 to 653
  // moves frameX from 190 to 195, with 637 columns still shown. Heightening 475 to 476 moves
  // frameY from 173 to 175, with 470 rows still shown.
  struct Case {
    int width, height;
    int frameX, frameY;
    int lastX, lastY;  // last screen column and row of the picture
  } cases[] = {
      // The frame shows at most 637 columns and 470 rows of a picture, wherever it starts.
      {652, 200, 190, 310, 190 + 636, 509},
      {653, 200, 195, 310, 195 + 636, 509},
      {100, 475, 466, 173, 565, 173 + 469},
      {100, 476, 466, 175, 565, 175 + 469},
      {637, 470, 198, 175, 834, 644},
  };
  startApp();
  addArtist("HIRES", "Hal");
  for (const Case& c : cases) {
    // The catalogue is cleared each pass so that openFirst opens this case's new picture.
    catalogue().artEntries.clear();
    addWork("HIRES", "Hal", "p" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".bmp", c.width,
            c.height, kRed);
    openFirst();
    ASSERT_TRUE(gallery().open) << c.width << "x" << c.height;
    EXPECT_EQ(gallery().frameX, c.frameX) << c.width;
    EXPECT_EQ(gallery().frameY, c.frameY) << c.height;
    EXPECT_EQ(pixel(c.frameX, c.frameY), kRed);
    EXPECT_EQ(pixel(c.lastX, c.lastY), kRed);
    // The pixels just right of and just below the last shown column and row, and just above the
    // origin, must be background, so the picture is clipped to the frame.
    EXPECT_EQ(pixel(c.lastX + 1, c.lastY), kBackground) << c.width << "x" << c.height;
    EXPECT_EQ(pixel(c.lastX, c.lastY + 1), kBackground) << c.width << "x" << c.height;
    EXPECT_EQ(pixel(c.frameX, c.frameY - 1), kBackground);
    // Every open puts the menu at level 2 and resets scroll to 0.
    EXPECT_EQ(menu().level, 2);
    EXPECT_EQ(gallery().scroll, 0);
  }
}

TEST_F(GalleryTest, OpeningFromTheItemListDrawsThePagingArrowsAndEmptiesTheItems) {
  startApp();
  addArtist("HIRES", "Hal");
  const std::string path = addWork("HIRES", "Hal", "a.bmp", 300, 200, kRed);
  openArtist(kHiresTab);
  openItem(0);
  EXPECT_EQ(gallery().path, path);
  EXPECT_TRUE(gallery().open);
  EXPECT_EQ(menu().level, 2);
  EXPECT_EQ(pixel(kLeftArrowPoint.x, kLeftArrowPoint.y), kLeftArrow);
  EXPECT_EQ(pixel(kRightArrowPoint.x, kRightArrowPoint.y), kRightArrow);
  // Opening a picture clears the registered item regions. The left arrow's point must then resolve
  // through scrollButtonAt to 10.
  EXPECT_TRUE(RegionRegistry::instance().artistArtRegions.empty());
  EXPECT_EQ(RegionRegistry::instance().scrollButtonAt(kLeftArrowPoint.x, kLeftArrowPoint.y), 10);
}

TEST_F(GalleryTest, PagingStopsAtBothEnds) {
  startApp();
  addArtist("HIRES", "Hal");
  const std::string first = addWork("HIRES", "Hal", "1.bmp", 200, 200, kRed);
  const std::string second = addWork("HIRES", "Hal", "2.bmp", 200, 200, kGreen);
  const std::string third = addWork("HIRES", "Hal", "3.bmp", 200, 200, kBlue);
  // Paging walks the list that collectPictures builds from the catalogue, so it is collected after
  // all three works are added.
  gallery().collectPictures();
  openFirst();
  ASSERT_EQ(gallery().path, first);

  // Paging left from the first picture returns false, and the click that follows leaves the same
  // picture and its red pixels on screen.
  EXPECT_FALSE(gallery().page(kLeftArrowPoint.x, kLeftArrowPoint.y)) << "no wrap-around to the last";
  click(kLeftArrowPoint);
  EXPECT_EQ(gallery().path, first);
  EXPECT_EQ(pixel(516, 410), kRed);

  // Each step holds a reference to one of the path locals above, which outlive the loop. The third
  // right click repeats at the last picture and changes nothing.
  struct Step {
    Point arrow;
    const std::string& path;
    Rgb colour;
  } steps[] = {{kRightArrowPoint, second, kGreen}, {kRightArrowPoint, third, kBlue},
               {kRightArrowPoint, third, kBlue}, {kLeftArrowPoint, second, kGreen}};
  for (const Step& s : steps) {
    click(s.arrow);
    EXPECT_EQ(gallery().path, s.path);
    EXPECT_EQ(pixel(516, 410), s.colour);
    EXPECT_TRUE(gallery().open);
    EXPECT_FALSE(gallery().fullScreen);
  }
  // One more right click at the last picture still leaves page reporting false.
  click(kRightArrowPoint);
  EXPECT_FALSE(gallery().page(kRightArrowPoint.x, kRightArrowPoint.y)) << "no wrap-around to the first";
}

TEST_F(GalleryTest, PagingInFullScreenStaysFullScreen) {
  startApp();
  addArtist("HIRES", "Hal");
  addWork("HIRES", "Hal", "1.bmp", 200, 100, kRed);
  const std::string second = addWork("HIRES", "Hal", "2.bmp", 100, 200, kGreen);
  gallery().collectPictures();
  openFirst();
  toFullScreen();
  ASSERT_TRUE(gallery().fullScreen);
  EXPECT_EQ(pixel(412, 334), kRed);  // 512 - 100, 384 - 50
  // Column 411 is just left of the centred picture, so it shows the black full-screen background.
  EXPECT_EQ(pixel(411, 334), kBlack);
  click(kRightArrowPoint);
  EXPECT_EQ(gallery().path, second);
  EXPECT_TRUE(gallery().fullScreen);
  EXPECT_EQ(pixel(462, 284), kGreen);  // 512 - 50, 384 - 100
  EXPECT_EQ(pixel(461, 284), kBlack);
  EXPECT_EQ(pixel(1023 - 5, 426), kRightArrow) << "the right arrow touches the screen edge";
}

TEST_F(GalleryTest, FramedScrollReachesTheBottomRows) {
  startApp();
  addArtist("HIRES", "Hal");
  // The test expects the picture's last 30 rows to be white and the rest red, so the colour
  // boundary shows which rows are on screen.
  addTwoToneWork("HIRES", "Hal", "tall.bmp", 300, 1000, kRed, 30, kWhite);
  openFirst();
  EXPECT_FALSE(gallery().scrollUp());
  int steps = 0;
  while (gallery().scrollDown()) ++steps;
  EXPECT_EQ(gallery().scroll, 540);
  EXPECT_EQ(steps, 27);
  // Picture row 999 sits at 175 + 999 - 540 = 634, inside the frame.
  EXPECT_EQ(pixel(516, 634), kWhite);
  EXPECT_EQ(pixel(516, 634 - 30), kRed);
  EXPECT_EQ(pixel(516, 635), kBackground) << "nothing below the picture's last row";
  key(SDLK_UP);
  EXPECT_EQ(gallery().scroll, 520);
  while (gallery().scrollUp()) {
  }
  EXPECT_EQ(gallery().scroll, 0);
  EXPECT_EQ(pixel(516, 175), kRed);
}

// 1000 - 768 leaves 232 hidden rows, yet scrolling stops at 240, so the last step overshoots. Row
// 999 lands at 999 - 240 = 759, and the rows below it stay black.
TEST_F(GalleryTest, FullScreenScrollStopsAtTheLastStepPastThePicture) {
  startApp();
  addArtist("HIRES", "Hal");
  addTwoToneWork("HIRES", "Hal", "tall.bmp", 1024, 1000, kRed, 30, kWhite);
  openFirst();
  toFullScreen();
  ASSERT_TRUE(gallery().fullScreen);
  while (gallery().scrollDown()) {
  }
  EXPECT_EQ(gallery().scroll, 240);
  EXPECT_EQ(pixel(512, 759), kWhite);  // row 999
  EXPECT_EQ(pixel(512, 760), kBlack);  // 8 black rows below the picture
  EXPECT_EQ(pixel(512, 767), kBlack);
}

// 470 rows fill the frame exactly and cannot scroll. One more row allows a single step and no
// more.
TEST_F(GalleryTest, ShortPictureDoesNotScroll) {
  startApp();
  addArtist("HIRES", "Hal");
  addWork("HIRES", "Hal", "a.bmp", 300, 470, kRed);
  openFirst();
  EXPECT_FALSE(gallery().scrollDown());
  show(addWork("HIRES", "Hal", "b.bmp", 300, 471, kRed));
  EXPECT_TRUE(gallery().scrollDown());
  EXPECT_FALSE(gallery().scrollDown());
}

TEST_F(GalleryTest, ToggleBandAndScrollAcrossTheSwitch) {
  startApp();
  addArtist("HIRES", "Hal");
  addWork("HIRES", "Hal", "tall.bmp", 300, 900, kRed);
  openFirst();
  key(SDLK_DOWN);
  key(SDLK_DOWN);
  // The 40-row scroll from two down keys must survive every switch in both directions.
  ASSERT_EQ(gallery().scroll, 40);

  struct Case {
    bool fromFull;
    int x, y;
    bool full;  // fullScreen afterwards
  } cases[] = {
      {false, 191, 176, true}, {false, 841, 649, true}, {false, 190, 400, false}, {false, 500, 650, false},
      {true, 500, 650, false},  // y 650 still reaches the toggle
      {true, 500, 651, true},   // y 651 goes on to the strip
      {true, 0, 700, false},    // x 0 is outside the bottom band
      {true, 842, 300, false},  // any click leaves full screen
  };
  for (const Case& c : cases) {
    // One click at (500, 400) flips the mode either way, so each case starts from its fromFull
    // state.
    if (gallery().fullScreen != c.fromFull) toFullScreen();
    ASSERT_EQ(gallery().fullScreen, c.fromFull);
    click(c.x, c.y);
    EXPECT_EQ(gallery().fullScreen, c.full) << c.fromFull << " " << c.x << "," << c.y;
    EXPECT_EQ(gallery().scroll, 40);
    EXPECT_EQ(pixel(516, 410), kRed);
    // Pixel (10, 10) is outside the frame. It is black in full screen and the background colour in
    // the framed view.
    EXPECT_EQ(pixel(10, 10), c.full ? kBlack : kBackground);
  }
}

TEST_F(GalleryTest, TextFileInPicturesLeavesTheOldPicture) {
  startApp();
  addArtist("HIRES", "Hal");
  const std::string picture = addWork("HIRES", "Hal", "a.bmp", 200, 200, kRed);
  const std::string text = addTextWork("HIRES", "Hal", "notes.txt");
  // Named like a picture, and nothing ever writes to it.
  const std::string pipe = addTextWork("HIRES", "Hal", "pipe.png");
  // The file is replaced by a FIFO. Opening a FIFO for reading normally waits for a writer, and
  // the viewer must fail instead of blocking.
  ASSERT_EQ(std::remove(pipe.c_str()), 0);
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  gallery().collectPictures();
  ASSERT_EQ(gallery().pictures.size(), 3u);
  openFirst();
  // Paging onto the text file succeeds and records its path. The viewer closes, but the red
  // picture stays drawn and its surface is kept.
  EXPECT_TRUE(gallery().page(kRightArrowPoint.x, kRightArrowPoint.y));
  EXPECT_EQ(gallery().path, text);
  EXPECT_FALSE(gallery().open);
  EXPECT_EQ(pixel(516, 410), kRed);
  ASSERT_NE(gallery().picture, nullptr);

  // Opened from the item list, the text file leaves the list on screen.
  openArtist(kHiresTab);
  // snapshot captures the whole screen, so the failed opens below must draw nothing over the item
  // list.
  const auto before = snapshot();
  openItem(1);
  EXPECT_FALSE(gallery().open);
  EXPECT_EQ(menu().level, 1);
  EXPECT_EQ(gallery().path, text);
  EXPECT_TRUE(snapshot() == before);

  // The pipe fails the same way, without waiting for a writer.
  openItem(2);
  EXPECT_FALSE(gallery().open);
  EXPECT_EQ(gallery().path, pipe);
  EXPECT_TRUE(snapshot() == before);
}

TEST_F(GalleryTest, CollectPicturesSkipsMusicAndEmptyPaths) {
  startApp();
  ZorFile& file = catalogue();
  // Only the entry named exactly "MUSIC" and the one with an empty path are dropped. Lower-case
  // "music" and every other section stay, in catalogue order.
  file.artEntries = {{"ASCII", "A", "a.txt", "MAG/ASCII/A/a.txt"}, {"MUSIC", "M", "m.mod", "MAG/MUSIC/M/m.mod"},
                     {"HIRES", "H", "h.png", "MAG/HIRES/H/h.png"},  {"HIRES", "H", "e.png", ""},
                     {"music", "M", "n.mod", "MAG/music/M/n.mod"},  {"INFO", "I", "i.png", "MAG/INFO/I/i.png"}};
  EXPECT_TRUE(gallery().collectPictures());
  std::vector<std::string> paths;
  for (const ZorArtEntry& e : gallery().pictures) paths.push_back(e.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"MAG/ASCII/A/a.txt", "MAG/HIRES/H/h.png", "MAG/music/M/n.mod",
                                             "MAG/INFO/I/i.png"}));
}

TEST_F(GalleryTest, MusicItemIsLeftToThePlayer) {
  startApp();
  addArtist("MUSIC", "Mo");
  const std::string tune = addWork("MUSIC", "Mo", "tune.mod");
  openArtist(kMusicTab);
  ASSERT_EQ(menu().level, 1);
  // This point hits the tune's item. openAt records its path but returns false and opens nothing,
  // leaving the item to the player.
  const int itemY = kFirstLineY + 14;
  EXPECT_FALSE(gallery().openAt(400, itemY));
  EXPECT_EQ(gallery().path, tune);
  EXPECT_FALSE(gallery().open);
  EXPECT_EQ(menu().level, 1);
}

TEST_F(GalleryTest, SlideInOnlyWhenAnotherPictureWasShown) {
  startApp();
  addArtist("HIRES", "Hal");
  const std::string first = addWork("HIRES", "Hal", "1.bmp", 100, 100, kRed);
  const std::string second = addWork("HIRES", "Hal", "2.bmp", 100, 100, kGreen);
  // slideIn needs an open picture that differs from the new one. Both guard cases return false.
  EXPECT_FALSE(gallery().slideIn(first)) << "nothing to slide from";
  openFirst();
  EXPECT_FALSE(gallery().slideIn(first)) << "same picture";

  // 100 columns wide: steps 0, 30, 60, 90, and every second one waits 30 ms.
  const Uint32 start = SDL_GetTicks();
  EXPECT_TRUE(gallery().slideIn(second));
  const Uint32 elapsed = SDL_GetTicks() - start;
  // Two waits of 30 ms come to at least 60 ms. 55 allows for timer rounding, and 2000 catches a
  // hang.
  EXPECT_GE(elapsed, 55u);
  EXPECT_LT(elapsed, 2000u);
  EXPECT_EQ(menu().level, 2);
  // The wipe draws at the frame origin: the last step shows 90 columns there.
  EXPECT_EQ(pixel(195, 175), kGreen);
  EXPECT_EQ(pixel(195 + 89, 175 + 99), kGreen);
}

TEST_F(GalleryTest, SlidePacingWaitsOnlyForAPendingTick) {
  startApp();
  addArtist("HIRES", "Hal");
  addWork("HIRES", "Hal", "1.bmp", 20, 20, kRed);
  const std::string second = addWork("HIRES", "Hal", "2.bmp", 20, 20, kGreen);
  const std::string third = addWork("HIRES", "Hal", "3.bmp", 20, 20, kBlue);
  openFirst();
  // One step (w 0 only): no pending tick, so no wait, and the next frame is due in 30 ms.
  slideNextTick = 0;
  const Uint32 before = SDL_GetTicks();
  EXPECT_TRUE(gallery().slideIn(second));
  // After the step, slideNextTick lies 30 ms past the time the step ran, between before + 30 and
  // now + 30.
  EXPECT_GE(slideNextTick, before + 30);
  EXPECT_LE(slideNextTick, SDL_GetTicks() + 30);
  // With a tick pending the step waits for it and leaves it unchanged.
  const Uint32 pending = SDL_GetTicks() + 50;
  slideNextTick = pending;
  EXPECT_TRUE(gallery().slideIn(third));
  EXPECT_EQ(slideNextTick, pending);
  // The call returned only once the clock reached the pending tick.
  EXPECT_GE(SDL_GetTicks(), pending);
}

TEST_F(GalleryTest, ScrollAndToggleNeedAnOpenViewer) {
  startApp();
  addArtist("HIRES", "Hal");
  addWork("HIRES", "Hal", "tall.bmp", 300, 900, kRed);
  openFirst();
  // Clicking the HIRES tab closes the viewer. Afterwards scrolling, toggling and paging all return
  // false.
  click(kHiresTab);
  ASSERT_FALSE(gallery().open);
  EXPECT_FALSE(gallery().scrollDown());
  EXPECT_FALSE(gallery().scrollUp());
  EXPECT_FALSE(gallery().toggleFullScreen(500, 400));
  EXPECT_FALSE(gallery().page(kRightArrowPoint.x, kRightArrowPoint.y));
}
