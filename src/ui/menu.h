#pragma once
#include <string>

namespace menulayout {
constexpr int kTextX = 190;
constexpr int kListTop = 150;      // the line above the first entry
constexpr int kLinePitch = 36;
constexpr int kEntryHeight = 28;
constexpr int kBandTop = 150;      // entries are drawn only when kBandTop < y < kBandBottom
constexpr int kBandBottom = 650;
constexpr int kLabelLength = 20;   // item labels are cut to this many characters
// The list band in which clicks, wheel turns and keys reach the lists (inclusive).
constexpr int kClickLeft = 191, kClickRight = 841, kClickTop = 176, kClickBottom = 649;
constexpr int kScrollTop = 151;
constexpr int kInfoClickX = 577, kInfoClickY = 163;  // the start-up click on the INFO tab
}  // namespace menulayout

// The section and item lists of the menu.
class ZorMenu {
 public:
  ZorMenu();

  bool showSectionList(int x, int y, int arrowId, bool redrawOnly);
  bool showItemList(int x, int y, int arrowId, bool redrawOnly);
  bool scrollActiveList(int x, int y, int arrowId);

  int sectionCount = 0;
  int itemCount = 0;
  int section = 0;
  int level = 0;
  int lastArtistSection = 0;
  int clickX = 0;
  int clickY = 0;
  int textX = menulayout::kTextX;
  int listTop = menulayout::kListTop;
  std::string artist;
  std::string lastArtist;

 private:
  // The INFO tab opens its one picture instead of a list.
  bool showInfo();
};

// Upper-cases a-z only, byte by byte.
std::string upperCased(const std::string& text);
// The label of an item: upper-cased, cut before the first "." and to 20 characters.
std::string itemLabel(const std::string& fileName);
