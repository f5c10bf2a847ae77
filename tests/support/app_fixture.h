#pragma once
// An application on the dummy video driver with screen, menu, arrow buttons, image viewer and
// a hand-filled catalogue (no content model, no music), driven through the input dispatcher.
#include <SDL/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "app/input.h"
#include "support/fixture.h"

class ZorMenu;
class ZorGallery;
class ZorFile;

namespace fixture {

// Points of the fixture page (fixed by the background's tabs and the arrow pictures).
struct Point {
  int x, y;
};
constexpr Point kAsciiTab{433, 164}, kHiresTab{539, 164}, kMusicTab{485, 164}, kInfoTab{577, 163};
constexpr Point kLeftArrowPoint{85, 426}, kRightArrowPoint{900, 426};
constexpr Point kUpArrowPoint{826, 203}, kDownArrowPoint{826, 653};
constexpr int kListX = 190, kFirstLineY = 186, kLinePitch = 36;
constexpr int kCellWidth = 32, kCellHeight = 28;

class AppTest : public ScreenTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the screen and builds menu, buttons, viewer and an empty catalogue.
  void startApp();

  // Catalogue entries (files are written under MAG, entries carry their absolute paths).
  void addArtist(const std::string& section, const std::string& name);
  std::string addWork(const std::string& section, const std::string& artist, const std::string& name,
                      int width = 100, int height = 100, Rgb colour = {150, 150, 150});
  std::string addTextWork(const std::string& section, const std::string& artist, const std::string& name);
  // A picture whose last `bottomRows` rows have another colour.
  std::string addTwoToneWork(const std::string& section, const std::string& artist, const std::string& name,
                             int width, int height, Rgb colour, int bottomRows, Rgb bottomColour);

  // Synthetic events through ZorInput::dispatch.
  void click(int x, int y, Uint8 button = SDL_BUTTON_LEFT);
  void click(Point p) { click(p.x, p.y); }
  void release(int x, int y, Uint8 button = SDL_BUTTON_LEFT);
  void wheelUp(int x = 400, int y = 400) { click(x, y, SDL_BUTTON_WHEELUP); }
  void wheelDown(int x = 400, int y = 400) { click(x, y, SDL_BUTTON_WHEELDOWN); }
  void key(SDLKey symbol);
  void motion(int x, int y);

  // Section tab, then the artist on line `line` (0-based, list at its top).
  void openArtist(Point tab, int line = 0);
  // ... then the item on line `line` of the item list.
  void openItem(int line = 0);

  SDL_Surface* surface() const;
  Rgb pixel(int x, int y) const { return pixelAt(surface(), x, y); }
  // Colour in the middle of character cell `index` of a list line at y.
  Rgb cellColour(int lineY, int index) const;
  // A copy of the whole screen, to tell whether anything was drawn.
  std::vector<Uint32> snapshot() const;

  ZorMenu& menu() const;
  ZorGallery& gallery() const;
  ZorFile& catalogue() const;

  std::unique_ptr<ZorInput> input;
};

}  // namespace fixture
