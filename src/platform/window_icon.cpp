#include "platform/window_icon.h"

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#if __has_include("platform/icon_xpm.h")
#include "platform/icon_xpm.h"
#define ZOR_HAVE_ICON 1
#endif

void setWindowIcon() {
#ifdef ZOR_HAVE_ICON
  SDL_Surface* icon = IMG_ReadXPMFromArray(const_cast<char**>(zorIconXpm));
  if (!icon) return;
  // The icon's transparent colour becomes its mask.
  SDL_WM_SetIcon(icon, nullptr);
  SDL_FreeSurface(icon);
#endif
}

void setArrowCursor() {
  // SDL's own cursor is the standard arrow; make sure it shows over the whole window,
  // in full screen too.
  SDL_SetCursor(SDL_GetCursor());
  SDL_ShowCursor(SDL_ENABLE);
}
