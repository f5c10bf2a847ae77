#pragma once
#include <SDL/SDL.h>

class ZorScreen;

namespace buttonlayout {
constexpr int kUpX = 815, kUpY = 190;
constexpr int kDownX = 815, kDownY = 640;
constexpr int kArrowRowY = 416;          // top of the left and right picture arrows
constexpr int kLeftFramedX = 80;         // left arrow in the framed view
constexpr int kRightFramedEdge = 915;    // right arrow ends here in the framed view
constexpr int kLeftPanelRight = 190;     // shaded panel behind the left arrow: x 0 .. 190
constexpr int kRightPanelLeft = 842;     // shaded panel behind the right arrow: x 842 .. 1024
constexpr int kPanelAlpha = 150;
// Click areas of the picture arrows also cover a strip along each side of the screen.
constexpr int kLeftStripExtra = 100;   // left strip: x 0 .. left width + 100
constexpr int kRightStripEdge = 974;   // right strip: x 974 - right width .. 1024
constexpr int kStripArrowDefault = 24; // strip arrow size when btn_up is missing
constexpr int kStripBackX = 188, kStripBackY = 719;
constexpr int kStripForwardX = 830, kStripForwardY = 720;
}  // namespace buttonlayout

// The four arrow pictures and their click areas.
class ZorButtons {
 public:
  ZorButtons();

  bool drawUpArrow();
  bool drawDownArrow();
  bool drawLeftArrow(bool fullScreen);
  bool drawRightArrow(bool fullScreen);
  void refreshArrowRegions();
  void shadePanel(int x1, int y1, int x2, int y2);

  ZorScreen* screen = nullptr;
  SDL_Surface* upImage = nullptr;
  SDL_Surface* downImage = nullptr;
  SDL_Surface* leftImage = nullptr;
  SDL_Surface* rightImage = nullptr;
};
