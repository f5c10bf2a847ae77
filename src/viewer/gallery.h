#pragma once
#include <SDL/SDL.h>

#include <string>
#include <vector>

#include "catalogue/file.h"

namespace gallerylayout {
constexpr int kFrameX = 195, kFrameY = 175;
constexpr int kFrameWidth = 637, kFrameHeight = 470;
constexpr int kCentreX = 516, kCentreY = 410;           // framed centring
constexpr int kCentreMaxWidth = 652, kCentreMaxHeight = 475;
constexpr int kScrollStep = 20;
constexpr int kSlideStep = 30;
constexpr int kSlideMaxWidth = 652;
constexpr Uint32 kFrameMs = 30;
constexpr int kClickLeft = 191, kClickRight = 841, kClickTop = 176, kClickBottom = 649;
}  // namespace gallerylayout

// The image viewer: one picture framed in the page or alone on a black screen.
class ZorGallery {
 public:
  ZorGallery() = default;

  bool collectPictures();
  bool openAt(int x, int y);
  bool page(int x, int y);
  bool showFramed(const std::string& newPath);
  bool showFullScreen(const std::string& newPath);
  bool slideIn(const std::string& newPath);
  bool scrollUp();
  bool scrollDown();
  bool toggleFullScreen(int x, int y);
  bool redraw();

  bool open = false;
  bool fullScreen = false;
  int scroll = 0;
  int frameX = 0;
  int frameY = 0;
  SDL_Surface* picture = nullptr;
  std::string path;
  std::vector<ZorArtEntry> pictures;

 private:
  void replacePicture(SDL_Surface* converted);
  void drawFullScreen();
};

// Paces the slide-in: the tick before which its next frame must not be drawn (0 at start).
extern Uint32 slideNextTick;
