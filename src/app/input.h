#pragma once
#include <SDL/SDL.h>

struct ZorApp;
class ZorGallery;
class ZorMagazine;
class ZorMusic;
class ZorMenu;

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
  void click(int x, int y);
  void wheelUp(int x, int y);
  void wheelDown(int x, int y);
};
