/*
 * Sets up SDL video and the page's graphics, and wraps the three drawing calls the rest of the
 * program uses. init must run before anything draws: it opens the window or mode, then loads the
 * background and both fonts. blitAt and blitToScreen are thin SDL_UpperBlit calls that clip to the
 * target and pass back its status; presentScreen flips the surface to the display.
 */
#include "ui/screen.h"

#include <SDL/SDL_image.h>

#include <cstdio>
#include <cstdlib>

#include "catalogue/layout.h"
#include "catalogue/paths.h"
#include "platform/window_icon.h"

namespace {
struct FontSpec {
  const char* path;
  int cellWidth, cellHeight, rows, columns;
};
constexpr FontSpec kLargeFontSpec{layout::kLargeFont, 32, 28, 6, 10};
constexpr FontSpec kSmallFontSpec{layout::kSmallFont, 16, 10, 4, 20};

void loadFont(ZorFont& font, const FontSpec& spec) {
  font.load(resolvePath(spec.path), spec.cellWidth, spec.cellHeight, spec.rows, spec.columns);
  // Pure black in the font image becomes the colour key, so it is left out when text is blitted
  // and the background shows through.
  SDL_SetColorKey(font.image, SDL_SRCCOLORKEY, SDL_MapRGB(font.image->format, 0, 0, 0));
}
}  // namespace

bool ZorScreen::init(bool fullScreen) {
  if (SDL_Init(SDL_INIT_VIDEO) < 0) {
    std::fprintf(stderr, "SDL konnte nicht initialisiert werden: %s\n", SDL_GetError());
    return false;
  }
  setWindowIcon();
  surface = SDL_SetVideoMode(screenlayout::kWidth, screenlayout::kHeight, screenlayout::kDepth,
                             fullScreen ? SDL_FULLSCREEN : 0);
  if (!surface) return false;
  SDL_WM_SetCaption(screenlayout::kCaption, nullptr);
  setArrowCursor();

  SDL_Surface* loaded = IMG_Load(resolvePath(layout::kBackground).c_str());
  if (!loaded) {
    std::fputs(SDL_GetError(), stdout);
    std::fputs("Failed on loading background image\n", stdout);
    std::fflush(stdout);
    std::exit(1);
  }
  // Converted once to the screen's pixel format so each redraw copies it without conversion; the
  // loaded surface is freed right after.
  background = SDL_DisplayFormat(loaded);
  SDL_FreeSurface(loaded);

  loadFont(largeFont, kLargeFontSpec);
  loadFont(smallFont, kSmallFontSpec);
  return true;
}

int blitAt(Sint16 x, Sint16 y, SDL_Surface* source, SDL_Surface* target) {
  // SDL reads only x and y from the destination; its width and height are ignored.
  SDL_Rect destination{x, y, 0, 0};
  return SDL_UpperBlit(source, nullptr, target, &destination);
}

int blitToScreen(SDL_Surface* source, ZorScreen* screen, Sint16 x, Sint16 y, Uint16 width, Uint16 height,
                 Sint16 sourceY) {
  SDL_Rect from{0, sourceY, width, height};
  SDL_Rect destination{x, y, 0, 0};
  return SDL_UpperBlit(source, &from, screen->surface, &destination);
}

void presentScreen(ZorScreen* screen) { SDL_Flip(screen->surface); }
