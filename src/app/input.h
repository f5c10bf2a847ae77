#pragma once
#include <SDL/SDL.h>

struct ZorApp;
class ZorGallery;
class ZorMagazine;
class ZorMusic;
class ZorMenu;

namespace inputlayout {
constexpr int kStripBandTop = 650;           // strip steps of the click and wheel chains: y >= this
constexpr int kToggleBandBottom = 650;       // no toggle below this (y > 650, x > 0)
constexpr int kListKeyX = 191, kListKeyY = 151;  // the scroll keys act at the list band's corner
}  // namespace inputlayout

// Routes every event other than the quit events to the screen it belongs to.
class ZorInput {
 public:
  static ZorInput& instance();
  explicit ZorInput(const ZorApp& app);

  bool dispatch(SDL_Event event);

  ZorGallery* gallery;
  ZorMagazine* magazine;
  ZorMusic* music;
  ZorMenu* menu;

 private:
  void key(SDLKey symbol);
  void button(Uint8 which, int x, int y);
  bool click(int x, int y);
  bool wheelUp(int x, int y);
  bool wheelDown(int x, int y);
  bool inStripBand(int y) const;
};
