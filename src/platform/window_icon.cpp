#include "platform/window_icon.h"

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include "platform/icon_xpm.h"

void setWindowIcon() {
  SDL_Surface* icon = IMG_ReadXPMFromArray(const_cast<char**>(zorIconXpm));
  if (!icon) return;
  // The icon's transparent colour becomes its mask.
  SDL_WM_SetIcon(icon, nullptr);
  SDL_FreeSurface(icon);
}

void setArrowCursor() {
  // SDL's own cursor is the standard arrow; make sure it shows over the whole window,
  // in full screen too.
  SDL_SetCursor(SDL_GetCursor());
  SDL_ShowCursor(SDL_ENABLE);
}
