/*
 * Exercises hit-testing in the RegionRegistry singleton, which keeps separate lists for the tabs,
 * the music buttons, the scroll arrows, the preview-strip arrows, the preview images, and the
 * artist names and items. Each list is queried by a screen point and answers with the id of the
 * matching region, or -1 (an empty string for artist lists) on a miss. The tables of probe points
 * sit one pixel either side of each edge, so they record which edges count as inside and which
 * entry wins where two regions overlap. The registry lives for the whole process, so the fixture
 * resets it around every test.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/regions.h"

namespace {

// One probe point and the id expected there; -1 means no region answers.
struct Hit {
  int x;
  int y;
  int id;
};

class RegionsTest : public testing::Test {
 protected:
  // Resetting on both sides keeps regions from earlier tests, or from other suites sharing the
  // singleton, out of each case.
  void SetUp() override { registry.reset(); }
  void TearDown() override { registry.reset(); }
  RegionRegistry& registry = RegionRegistry::instance();
};

// Tabs exclude all four edges. The first tab answers from 411 to 455 and the rows 153 to 175.
// Going left to right, the ids run 1, 3, 2, 4, with dead gaps of a few pixels between them.
TEST_F(RegionsTest, TabsHitStrictlyInsideAndNotInTheGaps) {
  registry.registerFixedRegions();
  const Hit cases[] = {
      {410, 160, -1}, {411, 160, 1}, {455, 160, 1}, {456, 160, -1}, {457, 160, -1}, {458, 160, -1},
      {460, 160, 3},  {511, 160, 3}, {513, 160, -1}, {514, 160, -1}, {516, 160, 2}, {562, 160, 2},
      {564, 160, -1}, {565, 160, -1}, {567, 160, 4}, {610, 160, 4}, {611, 160, -1},
      // Top and bottom edges are outside as well.
      {430, 152, -1}, {430, 153, 1}, {430, 175, 1}, {430, 176, -1},
  };
  for (const Hit& c : cases) EXPECT_EQ(registry.buttonAt(c.x, c.y), c.id) << c.x << "," << c.y;
}

// The five music buttons have ids 0 to 4 from left to right and answer on rows 666 to 682. At 796
// and 797, button 2 still answers where button 3 also reaches, because the earlier-appended region
// is found first.
TEST_F(RegionsTest, MusicButtonsShareEdgesAndFirstAppendedWinsTheOverlap) {
  registry.registerFixedRegions();
  const Hit cases[] = {
      {742, 670, -1}, {743, 670, 0}, {759, 670, 0}, {760, 670, -1}, {761, 670, 1}, {777, 670, 1},
      {779, 670, -1}, {781, 670, 2}, {795, 670, 2}, {796, 670, 2},  {797, 670, 2}, {798, 670, 3},
      {812, 670, 3},  {813, 670, -1}, {814, 670, 4}, {830, 670, 4}, {831, 670, -1},
      {750, 665, -1}, {750, 666, 0}, {750, 682, 0}, {750, 683, -1},
  };
  for (const Hit& c : cases) EXPECT_EQ(registry.musicButtonAt(c.x, c.y), c.id) << c.x << "," << c.y;
  // The fixed regions are in their own lists only.
  EXPECT_EQ(registry.scrollButtonAt(750, 670), -1);
  EXPECT_EQ(registry.previewScrollButtonAt(430, 160), -1);
}

// At (20, 50) only the id -1 region covers the point, so the miss value comes back. At (60, 50)
// regions 10 and 11 both cover it, and the walk returns 10, the first.
TEST_F(RegionsTest, IdMinusOneIsPassedOverAndTheWalkGoesOn) {
  registry.addScrollButtonRegion(-1, 0, 100, 0, 100);
  registry.addScrollButtonRegion(10, 50, 150, 0, 100);
  registry.addScrollButtonRegion(11, 50, 150, 0, 100);
  registry.addPreviewScrollButtonRegion(-1, 0, 100, 0, 100);
  registry.addPreviewImageRegion(-1, 0, 100);
  registry.addPreviewImageRegion(7, 0, 100);
  EXPECT_EQ(registry.scrollButtonAt(20, 50), -1);
  EXPECT_EQ(registry.scrollButtonAt(60, 50), 10);
  EXPECT_EQ(registry.previewScrollButtonAt(20, 50), -1);
  EXPECT_EQ(registry.previewImageAt(20, 720), 7);
}

// Preview images include both x edges, so the shared edge at 150 goes to image 0, the one added
// first. Only x ranges are given, and the rows 700 to 750 answer, inclusive.
TEST_F(RegionsTest, PreviewImagesCountTheirEdgesAndTheEarlierWinsASharedEdge) {
  registry.addPreviewImageRegion(0, 100, 150);
  registry.addPreviewImageRegion(1, 150, 200);
  const Hit cases[] = {
      {99, 720, -1}, {100, 720, 0}, {149, 720, 0}, {150, 720, 0}, {151, 720, 1}, {200, 720, 1},
      {201, 720, -1}, {120, 699, -1}, {120, 700, 0}, {120, 750, 0}, {120, 751, -1},
  };
  for (const Hit& c : cases) EXPECT_EQ(registry.previewImageAt(c.x, c.y), c.id) << c.x << "," << c.y;
  EXPECT_EQ(registry.lastPreviewImageRegion().id, 1);
  EXPECT_EQ(registry.lastPreviewImageRegion().x2, 200);

  registry.clearPreviewImageRegions();
  EXPECT_TRUE(registry.previewImageRegions.empty());
  EXPECT_EQ(registry.previewImageAt(120, 720), -1);
  registry.addPreviewImageRegion(5, 300, 340);
  EXPECT_EQ(registry.lastPreviewImageRegion().x1, 300);
}

// Artist name regions keep their left x and top and bottom y exclusive and run to a right edge of
// 741. At y 115, both Quill and Later cover the point and the first added wins. At y 120, Quill no
// longer covers it.
TEST_F(RegionsTest, ArtistNamesSpanToTheFixedRightEdge) {
  EXPECT_EQ(registry.artistAt(300, 100), "");
  EXPECT_EQ(registry.artistArtAt(300, 100), "");

  registry.addArtistRegion(kSectionAscii, 190, 100, 120, "Quill");
  registry.addArtistRegion(kSectionAscii, 190, 110, 140, "Later");
  const struct {
    int x;
    int y;
    const char* name;
  } cases[] = {
      {190, 110, ""}, {191, 110, "Quill"}, {741, 110, "Quill"}, {742, 110, ""},
      {300, 100, ""}, {300, 115, "Quill"}, {300, 120, "Later"}, {300, 140, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(registry.artistAt(c.x, c.y), c.name) << c.x << "," << c.y;
  EXPECT_EQ(registry.artistArtAt(300, 115), "");

  // Item regions hold the catalogue text unchanged (the path of a file).
  const std::string path = "/issue/MAG/ASCII/Quill/a\xe9.png";
  registry.addArtistArtRegion(kSectionAscii, 190, 200, 220, path);
  EXPECT_EQ(registry.artistArtAt(191, 210), path);
  EXPECT_EQ(registry.artistAt(191, 210), "");

  // Each clear empties only its own list.
  registry.clearArtistRegions();
  EXPECT_EQ(registry.artistAt(300, 115), "");
  EXPECT_EQ(registry.artistArtAt(191, 210), path);
  registry.clearArtistArtRegions();
  EXPECT_EQ(registry.artistArtAt(191, 210), "");
}

// Clearing the scroll arrows leaves the preview arrows, the tabs and the music buttons answering.
TEST_F(RegionsTest, ClearingScrollButtonsKeepsTheOtherLists) {
  registry.registerFixedRegions();
  registry.addScrollButtonRegion(kArrowUp, 750, 780, 200, 230);
  registry.addPreviewScrollButtonRegion(kStripBack, 0, 30, 700, 750);
  EXPECT_EQ(registry.scrollButtonAt(760, 210), kArrowUp);
  registry.clearScrollButtonRegions();
  EXPECT_EQ(registry.scrollButtonAt(760, 210), -1);
  EXPECT_EQ(registry.previewScrollButtonAt(10, 720), kStripBack);
  EXPECT_EQ(registry.buttonAt(411, 160), 1);
  EXPECT_EQ(registry.musicButtonAt(743, 670), 0);
}

// The section name table is indexed in the order MAIN, ASCII, HIRES, MUSIC, INFO.
TEST(RegionRegistry, IsOneObjectAndNamesTheSections) {
  EXPECT_EQ(&RegionRegistry::instance(), &RegionRegistry::instance());
  const char* expected[] = {"MAIN", "ASCII", "HIRES", "MUSIC", "INFO"};
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(sectionNames[i], expected[i]);
}

}  // namespace
