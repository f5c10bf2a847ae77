// The section and item lists: tabs, drawing, labels, scrolling, the item-list band, INFO.
#include <gtest/gtest.h>

#include <string>

#include "support/app_fixture.h"
#include "ui/menu.h"
#include "ui/regions.h"
#include "viewer/gallery.h"

using namespace fixture;

namespace {

// A00, A01, ...: every line starts with "A" and its two-digit number.
std::string artistName(int i) { return std::string("A") + char('0' + i / 10) + char('0' + i % 10); }

// Builds on the application fixture. Tests drive the running app with clicks, keys and wheel
// turns, then read menu state, registered regions and screen pixels.
class MenuTest : public AppTest {
 protected:
  // `count` artists in ASCII named A00, A01, ...
  void addAsciiArtists(int count) {
    // Artists are added in index order, so line n of an unscrolled list shows A and n as two
    // digits; for example, i = 7 gives A07.
    for (int i = 0; i < count; ++i) {
      addArtist("ASCII", artistName(i));
    }
  }
  // The third character cell of a line: the units digit of the artist's number.
  Rgb unitsDigitAt(int lineY) const { return cellColour(lineY, 2); }
};

// Screen y of a list line at the unscrolled position, with successive lines kLinePitch apart.
int lineY(int line) { return kFirstLineY + kLinePitch * line; }

}  // namespace

TEST(MenuLabel, UpperCasesOnlyLatinLetters) {
  EXPECT_EQ(upperCased("Foo"), "FOO");
  EXPECT_EQ(upperCased("a-z_09.Mod"), "A-Z_09.MOD");
  EXPECT_EQ(upperCased("\xe4x"), "\xe4X");  // bytes above 127 stay as they are
}

// The cut at the first dot comes before the 20-character limit, so ".hidden" becomes empty and a
// stem of exactly 20 characters survives whole.
TEST(MenuLabel, ItemLabelCutsAtFirstDotThenToTwentyCharacters) {
  struct Case {
    const char* name;
    const char* label;
  } cases[] = {
      {"my.song.mod", "MY"},
      {"averyveryverylongfilename.png", "AVERYVERYVERYLONGFIL"},
      {"noextension", "NOEXTENSION"},
      {".hidden", ""},
      {"exactlytwentychars01.bmp", "EXACTLYTWENTYCHARS01"},
      {"Mixed Case.JPG", "MIXED CASE"},
  };
  for (const Case& c : cases) EXPECT_EQ(itemLabel(c.name), c.label) << c.name;
}

// The three tabs map to sections 1, 2 and 3. Each shows level 0 with the list at its top and one
// artist region per artist of that section only.
TEST_F(MenuTest, TabClickShowsThatSectionsArtists) {
  startApp();
  addArtist("ASCII", "Ann");
  addArtist("HIRES", "Hal");
  addArtist("MUSIC", "Mo");
  addArtist("HIRES", "Hugo");
  struct Case {
    Point tab;
    int section;
    int count;
    char firstLetter;
  } cases[] = {{kAsciiTab, 1, 1, 'A'}, {kHiresTab, 2, 2, 'H'}, {kMusicTab, 3, 1, 'M'}};
  for (const Case& c : cases) {
    click(c.tab);
    EXPECT_EQ(menu().level, 0);
    EXPECT_EQ(menu().section, c.section);
    EXPECT_EQ(menu().sectionCount, c.count);
    EXPECT_EQ(menu().listTop, 150);
    EXPECT_EQ(RegionRegistry::instance().artistRegions.size(), std::size_t(c.count));
    EXPECT_EQ(cellColour(lineY(0), 0), glyphColour(c.firstLetter));
    // The line after the last artist must be background, so no artist from another section leaks
    // in.
    EXPECT_EQ(cellColour(lineY(c.count), 0), kBackground) << "no line after the last artist";
  }
}

TEST_F(MenuTest, ClickOnATabEdgeOrBetweenTabsDoesNothing) {
  startApp();
  addArtist("ASCII", "Ann");
  click(kAsciiTab);
  const auto before = snapshot();
  // x 410, 456, 457, 513 and 564 lie on tab edges or in the gaps between tabs. Neither the direct
  // call nor a real click may change the section or the screen.
  for (Point p : {Point{410, 160}, Point{456, 160}, Point{457, 160}, Point{513, 160}, Point{564, 160}}) {
    EXPECT_FALSE(menu().showSectionList(p.x, p.y, 0, false)) << p.x;
    click(p);
  }
  EXPECT_EQ(menu().section, 1);
  EXPECT_TRUE(snapshot() == before);
}

// Two artists differ only in case. Both draw as FOO, but opening the first must list only Foo's
// one work, not foo's two.
TEST_F(MenuTest, ArtistNameIsDrawnUpperCasedButMatchedExactly) {
  startApp();
  addArtist("HIRES", "Foo");
  addArtist("HIRES", "foo");
  addWork("HIRES", "Foo", "big.bmp");
  addWork("HIRES", "foo", "small1.bmp");
  addWork("HIRES", "foo", "small2.bmp");
  click(kHiresTab);
  for (int line = 0; line < 2; ++line) {
    EXPECT_EQ(cellColour(lineY(line), 0), glyphColour('F'));
    EXPECT_EQ(cellColour(lineY(line), 1), glyphColour('O'));
    EXPECT_EQ(cellColour(lineY(line), 2), glyphColour('O'));
  }
  openItem(0);
  EXPECT_EQ(menu().level, 1);
  EXPECT_EQ(menu().artist, "Foo");
  EXPECT_EQ(menu().itemCount, 1);
  EXPECT_EQ(cellColour(lineY(0), 0), glyphColour('B'));
  EXPECT_EQ(cellColour(lineY(1), 0), kBackground);
  EXPECT_TRUE(RegionRegistry::instance().artistRegions.empty()) << "the item list empties the artist regions";
}

// Labels are drawn one glyph per cell, so the cell just after each label must be background.
TEST_F(MenuTest, ItemLabelsAreDrawnCutAtTheDotAndToTwentyCells) {
  startApp();
  addArtist("HIRES", "Foo");
  addWork("HIRES", "Foo", "my.song.mod");
  addWork("HIRES", "Foo", "averyveryverylongfilename.png");
  openArtist(kHiresTab);
  ASSERT_EQ(menu().level, 1);
  EXPECT_EQ(cellColour(lineY(0), 0), glyphColour('M'));
  EXPECT_EQ(cellColour(lineY(0), 1), glyphColour('Y'));
  EXPECT_EQ(cellColour(lineY(0), 2), kBackground);
  const std::string longLabel = "AVERYVERYVERYLONGFIL";
  for (int i = 0; i < 20; ++i) EXPECT_EQ(cellColour(lineY(1), i), glyphColour(longLabel[i])) << i;
  EXPECT_EQ(cellColour(lineY(1), 20), kBackground);
  // The region of each item carries the file's path.
  const auto& items = RegionRegistry::instance().artistArtRegions;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->name, mag() + "/HIRES/Foo/my.song.mod");
  EXPECT_EQ(items[1]->y1, lineY(1));
  EXPECT_EQ(items[1]->y2, lineY(1) + 28);
  // Item regions start at x 190 and are 28 pixels high, at the same y as the drawn lines.
  EXPECT_EQ(items[1]->x1, 190);
}

// Thirteen lines fill the visible list exactly. No arrow is drawn, and the wheel changes neither
// listTop nor any pixel.
TEST_F(MenuTest, ThirteenArtistsFitWithoutArrows) {
  startApp();
  addAsciiArtists(13);
  click(kAsciiTab);
  EXPECT_EQ(menu().sectionCount, 13);
  EXPECT_EQ(unitsDigitAt(618), glyphColour('2'));  // A12
  EXPECT_EQ(pixel(kDownArrowPoint.x, kDownArrowPoint.y), kBackground);
  EXPECT_EQ(pixel(kUpArrowPoint.x, kUpArrowPoint.y), kBackground);
  const auto before = snapshot();
  wheelDown();
  EXPECT_EQ(menu().listTop, 150);
  EXPECT_TRUE(snapshot() == before);
}

// Fourteen artists need one scroll step. The 14th region is registered at y 654 even though that
// line is not drawn.
TEST_F(MenuTest, FourteenthArtistIsHiddenBehindTheDownArrowAndScrollsIntoView) {
  startApp();
  addAsciiArtists(14);
  click(kAsciiTab);
  const auto& regions = RegionRegistry::instance().artistRegions;
  ASSERT_EQ(regions.size(), 14u);
  EXPECT_EQ(regions[13]->y1, 654);
  EXPECT_EQ(cellColour(654, 0), kBackground) << "the 14th line is not drawn";
  EXPECT_EQ(pixel(kDownArrowPoint.x, kDownArrowPoint.y), kDownArrow);
  EXPECT_EQ(pixel(kUpArrowPoint.x, kUpArrowPoint.y), kBackground);
  // The down arrow answers with 5, the code that scrollActiveList takes for down; 4 is used below
  // for up.
  EXPECT_EQ(RegionRegistry::instance().scrollButtonAt(kDownArrowPoint.x, kDownArrowPoint.y), 5);

  // One step down: every line moves up 36, the first is hidden, the up arrow appears.
  click(kDownArrowPoint);
  EXPECT_EQ(menu().listTop, 114);
  EXPECT_EQ(menu().level, 0);
  EXPECT_EQ(unitsDigitAt(186), glyphColour('1'));  // A01
  EXPECT_EQ(unitsDigitAt(618), glyphColour('3'));  // A13
  EXPECT_EQ(pixel(kUpArrowPoint.x, kUpArrowPoint.y), kUpArrow);
  EXPECT_EQ(pixel(kDownArrowPoint.x, kDownArrowPoint.y), kBackground);
  EXPECT_EQ(regions[0]->y1, 150);

  // At the bottom end a further step is refused and draws nothing.
  auto before = snapshot();
  // One step is the most that 14 artists allow, so a further down step returns false and the wheel
  // leaves listTop at 114.
  EXPECT_FALSE(menu().scrollActiveList(400, 400, 5));
  wheelDown();
  EXPECT_EQ(menu().listTop, 114);
  EXPECT_TRUE(snapshot() == before);

  // Back up, then the top end refuses too.
  wheelUp();
  EXPECT_EQ(menu().listTop, 150);
  EXPECT_EQ(unitsDigitAt(186), glyphColour('0'));
  EXPECT_EQ(pixel(kDownArrowPoint.x, kDownArrowPoint.y), kDownArrow);
  EXPECT_EQ(pixel(kUpArrowPoint.x, kUpArrowPoint.y), kBackground);
  before = snapshot();
  EXPECT_FALSE(menu().scrollActiveList(400, 400, 4));
  click(kUpArrowPoint);  // the up arrow's region stays registered though the arrow is gone
  EXPECT_EQ(menu().listTop, 150);
  EXPECT_TRUE(snapshot() == before);
}

// Each step moves listTop by 36: two downs from 150 give 78, and one up gives 114.
TEST_F(MenuTest, ScrollKeysAndWheelReachTheListShowing) {
  startApp();
  addAsciiArtists(15);
  addArtist("HIRES", "Hal");
  for (int i = 0; i < 15; ++i) addWork("HIRES", "Hal", "w" + std::to_string(i) + ".bmp");
  click(kAsciiTab);
  key(SDLK_DOWN);
  key(SDLK_DOWN);
  EXPECT_EQ(menu().listTop, 150 - 72);
  key(SDLK_UP);
  EXPECT_EQ(menu().listTop, 150 - 36);
  // The wheel scrolls only inside the list's band. 841,649 is its far corner and still counts.
  wheelDown(100, 400);  // left of the band: nothing
  wheelDown(400, 150);  // above the band: nothing
  EXPECT_EQ(menu().listTop, 150 - 36);
  wheelDown(841, 649);  // the band's corner
  EXPECT_EQ(menu().listTop, 150 - 72);

  openArtist(kHiresTab);
  ASSERT_EQ(menu().level, 1);
  EXPECT_EQ(menu().itemCount, 15);
  key(SDLK_DOWN);
  EXPECT_EQ(menu().listTop, 114);
  EXPECT_EQ(cellColour(186, 1), glyphColour('1'));  // W1
  key(SDLK_DOWN);
  key(SDLK_DOWN);
  // 15 items allow two steps, so the third down leaves listTop at 78 and the level at 1.
  EXPECT_EQ(menu().listTop, 150 - 72) << "15 items scroll two lines at most";
  EXPECT_EQ(menu().level, 1);
}

// Each case starts from a fresh ASCII list, scrolled one step or not, and clicks once. An artist
// opens only when the click is inside both that line's region and the visible band, where x runs
// from 191 to 741.
TEST_F(MenuTest, ItemListClickBand) {
  startApp();
  addAsciiArtists(14);
  for (int i = 0; i < 14; ++i) {
    addWork("ASCII", artistName(i), "x.bmp");
  }
  struct Case {
    int x, y;
    bool scrolled;
    const char* artist;  // empty: no item list
  } cases[] = {
      {300, 176, true, "A00"},   // the hidden artist above the band, region 150..178
      {191, 177, true, "A00"},
      {741, 176, true, "A00"},
      {300, 175, true, ""},      // its region, but above the band
      {300, 178, true, ""},      // region edges are outside
      {742, 200, false, ""},
      {190, 200, false, ""},
      {300, 200, false, "A00"},
      {300, 632, false, "A12"},
      {300, 660, false, ""},     // the hidden 14th, below the band
      {300, 216, false, ""},     // between two lines
  };
  for (const Case& c : cases) {
    click(kAsciiTab);
    if (c.scrolled) wheelDown();
    click(c.x, c.y);
    // An empty artist string means the click must leave the list at level 0.
    const bool opened = *c.artist != '\0';
    EXPECT_EQ(menu().level, opened ? 1 : 0) << c.x << "," << c.y;
    if (opened) {
      EXPECT_EQ(menu().artist, c.artist) << c.x << "," << c.y;
    }
  }
}

// In MUSIC a click on no line re-shows the last artist's items and returns false, so the next
// handler still runs. In other sections the same click clears lastArtist.
TEST_F(MenuTest, MusicClickBetweenLinesShowsTheLastArtistAgain) {
  startApp();
  addArtist("MUSIC", "Mo");
  addArtist("MUSIC", "Max");
  addWork("MUSIC", "Max", "tune.mod");
  addArtist("ASCII", "Ann");
  addWork("ASCII", "Ann", "pic.bmp");

  // The trailing 1 picks the second line, Max, not the first.
  openArtist(kMusicTab, 1);
  ASSERT_EQ(menu().level, 1);
  EXPECT_EQ(menu().artist, "Max");
  EXPECT_FALSE(menu().showItemList(300, 400, 0, false)) << "a re-show goes on to the next handler";
  EXPECT_EQ(menu().artist, "Max");
  EXPECT_EQ(menu().level, 1);
  EXPECT_EQ(cellColour(lineY(0), 0), glyphColour('T'));

  // Elsewhere an empty click forgets the artist.
  openArtist(kAsciiTab);
  EXPECT_FALSE(menu().showItemList(300, 400, 0, false));
  EXPECT_EQ(menu().lastArtist, "");
}

// A repaint call with -1, -1 and true redraws the current section at the same listTop and keeps
// the tab's clickX, so the screen stays the same.
TEST_F(MenuTest, RepaintKeepsTheScrollPosition) {
  startApp();
  addAsciiArtists(16);
  click(kAsciiTab);
  wheelDown();
  wheelDown();
  const auto before = snapshot();
  EXPECT_TRUE(menu().showSectionList(-1, -1, 0, true));
  EXPECT_EQ(menu().listTop, 150 - 72);
  EXPECT_EQ(menu().clickX, kAsciiTab.x);
  EXPECT_TRUE(snapshot() == before);
}

// INFO is section 4 and goes straight to level 2 with the gallery open and not in full screen.
TEST_F(MenuTest, InfoTabOpensTheInformationPicture) {
  startApp();
  addArtist("ASCII", "Ann");
  click(kAsciiTab);
  click(kInfoTab);
  EXPECT_EQ(menu().section, 4);
  EXPECT_EQ(menu().level, 2);
  EXPECT_TRUE(gallery().open);
  EXPECT_FALSE(gallery().fullScreen);
  // 400 x 300 centred in the frame.
  EXPECT_EQ(gallery().frameX, 316);
  EXPECT_EQ(gallery().frameY, 260);
  // Origin 316,260 puts the picture's last pixel at 715,559, while the pixels one step outside on
  // either side stay background.
  EXPECT_EQ(pixel(316, 260), kInfoPicture);
  EXPECT_EQ(pixel(715, 559), kInfoPicture);
  EXPECT_EQ(pixel(315, 260), kBackground);
  EXPECT_EQ(pixel(716, 559), kBackground);
  // No paging arrows on the INFO picture.
  EXPECT_EQ(pixel(kLeftArrowPoint.x, kLeftArrowPoint.y), kBackground);
  EXPECT_EQ(pixel(kRightArrowPoint.x, kRightArrowPoint.y), kBackground);
}

// The start-up click point opens INFO through showSectionList, just as the tab does.
TEST_F(MenuTest, StartUpClickOpensInfo) {
  startApp();
  EXPECT_TRUE(menu().showSectionList(menulayout::kInfoClickX, menulayout::kInfoClickY, 0, false));
  EXPECT_EQ(menu().section, 4);
  EXPECT_EQ(menu().level, 2);
  EXPECT_EQ(pixel(516, 410), kInfoPicture);
}

// Without INFO/zor.png the section still becomes 4, but the level stops at 1, the gallery stays
// closed and the call returns false.
TEST_F(MenuTest, MissingInfoPictureLeavesLevelOneAndDeclines) {
  startApp();
  std::remove((mag() + "/INFO/zor.png").c_str());
  EXPECT_FALSE(menu().showSectionList(kInfoTab.x, kInfoTab.y, 0, false));
  EXPECT_EQ(menu().section, 4);
  EXPECT_EQ(menu().level, 1);
  EXPECT_FALSE(gallery().open);
}

// A tab click while a picture is open closes the viewer, returns to level 0 and clears the item
// regions, so later clicks cannot reach the old items.
TEST_F(MenuTest, TabClickClosesTheViewerAndForgetsTheItems) {
  startApp();
  addArtist("HIRES", "Hal");
  addWork("HIRES", "Hal", "a.bmp", 200, 200, Rgb{1, 2, 3});
  openArtist(kHiresTab);
  openItem();
  ASSERT_TRUE(gallery().open);
  click(kHiresTab);
  EXPECT_FALSE(gallery().open);
  EXPECT_EQ(menu().level, 0);
  EXPECT_TRUE(RegionRegistry::instance().artistArtRegions.empty());
  EXPECT_EQ(pixel(516, 410), kBackground);
}
