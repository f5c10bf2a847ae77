/*
 * Shows a small modal window asking whether to run in fullscreen and returns the answer.
 * askFullScreen starts the video subsystem and draws the dialog once. waitForAnswer then blocks on
 * events, redrawing on expose or focus changes and passing each event through answerFor until one
 * gives an answer. The button table drives both the drawing and the mouse hit test, with Yes drawn
 * as the default. Once the subsystem has started, it is shut down again before returning.
 */
#include "platform/question.h"

#include <SDL/SDL.h>
#include <SDL/SDL_gfxPrimitives.h>
#include <SDL/SDL_rotozoom.h>

#include <cstring>

#include "platform/window_icon.h"

namespace {
constexpr int kWidth = 400, kHeight = 130;
constexpr const char* kCaption = "Answer me!";
constexpr const char* kText = "Run in fullscreen?";

struct Button {
  const char* label;
  Answer answer;
  SDL_Rect area;
};
constexpr int kButtonWidth = 96, kButtonHeight = 30, kButtonY = 82;
// Three 96-pixel buttons with 22-pixel gaps cover x 34..130, 152..248 and 270..366, leaving 34
// pixels on each side of the 400-pixel window.
Button buttons[] = {
    {"Yes", Answer::Yes, {Sint16(34), Sint16(kButtonY), kButtonWidth, kButtonHeight}},
    {"No", Answer::No, {Sint16(152), Sint16(kButtonY), kButtonWidth, kButtonHeight}},
    {"Cancel", Answer::Cancel, {Sint16(270), Sint16(kButtonY), kButtonWidth, kButtonHeight}},
};

// Draws `text` in SDL_gfx's 8x8 font, doubled, centred on x.
void drawLargeText(SDL_Surface* target, int centreX, int y, const char* text) {
  // Each character is 8 pixels wide in the unscaled font and the zoom doubles it. kText's 18
  // characters become 288 pixels, so centring them at 230 starts them at x 86.
  const int width = int(std::strlen(text)) * 8;
  SDL_Surface* small = SDL_CreateRGBSurface(SDL_SWSURFACE, width, 8, 32, 0xff0000, 0xff00, 0xff, 0);
  if (!small) return;
  stringRGBA(small, 0, 0, text, 235, 235, 245, 255);
  SDL_Surface* large = zoomSurface(small, 2.0, 2.0, SMOOTHING_OFF);
  SDL_FreeSurface(small);
  if (!large) return;
  // Colour key 0 makes black pixels transparent, so only the lettering is copied onto the dialog.
  SDL_SetColorKey(large, SDL_SRCCOLORKEY, 0);
  SDL_Rect at{Sint16(centreX - large->w / 2), Sint16(y), 0, 0};
  SDL_BlitSurface(large, nullptr, target, &at);
  SDL_FreeSurface(large);
}

void drawDialog(SDL_Surface* s) {
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 34, 36, 48));
  // A question mark badge, then the text.
  filledCircleRGBA(s, 40, 38, 18, 70, 110, 200, 255);
  aacircleRGBA(s, 40, 38, 18, 140, 170, 240, 255);
  drawLargeText(s, 40, 30, "?");
  drawLargeText(s, 230, 30, kText);
  for (size_t i = 0; i < sizeof buttons / sizeof buttons[0]; ++i) {
    const SDL_Rect& r = buttons[i].area;
    const bool isDefault = buttons[i].answer == Answer::Yes;
    roundedBoxRGBA(s, r.x, r.y, r.x + r.w, r.y + r.h, 6, isDefault ? 60 : 52, isDefault ? 90 : 56,
                   isDefault ? 160 : 72, 255);
    roundedRectangleRGBA(s, r.x, r.y, r.x + r.w, r.y + r.h, 6, isDefault ? 150 : 110, isDefault ? 180 : 115,
                         isDefault ? 250 : 135, 255);
    // Labels use the unscaled font, centred in their button: "Yes" is 24 pixels wide, so it starts
    // at x 34 + (96 - 24) / 2 = 70 and y 82 + (30 - 8) / 2 = 93.
    const int textWidth = int(std::strlen(buttons[i].label)) * 8;
    stringRGBA(s, Sint16(r.x + (r.w - textWidth) / 2), Sint16(r.y + (r.h - 8) / 2), buttons[i].label, 240, 240,
               250, 255);
  }
  SDL_Flip(s);
}

// Half-open: a point on the right or bottom edge is outside.
bool inside(const SDL_Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// Failed here means the event gives no answer, and waitForAnswer keeps waiting. Only a left click
// inside a button answers.
Answer answerFor(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return Answer::Cancel;
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_y:
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          return Answer::Yes;
        case SDLK_n:
          return Answer::No;
        case SDLK_ESCAPE:
          return Answer::Cancel;
        default:
          return Answer::Failed;
      }
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) return Answer::Failed;
      for (const Button& b : buttons) {
        if (inside(b.area, event.button.x, event.button.y)) return b.answer;
      }
      return Answer::Failed;
    default:
      return Answer::Failed;
  }
}

Answer waitForAnswer(SDL_Surface* s) {
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    // The redraw happens before the event is mapped; these event types fall to answerFor's default
    // and never answer.
    if (event.type == SDL_VIDEOEXPOSE || event.type == SDL_ACTIVEEVENT) drawDialog(s);
    const Answer answer = answerFor(event);
    if (answer != Answer::Failed) return answer;
  }
  return Answer::Failed;
}
}  // namespace

Answer askFullScreen() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) return Answer::Failed;
  // On the headless dummy driver nobody can see or answer the question.
  char driver[32] = "";
  // A failed name lookup is not treated as the dummy driver, so the dialog is still attempted.
  if (SDL_VideoDriverName(driver, sizeof driver) && std::strcmp(driver, "dummy") == 0) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return Answer::Failed;
  }
  setWindowIcon();
  SDL_Surface* s = SDL_SetVideoMode(kWidth, kHeight, 32, 0);
  Answer answer = Answer::Failed;
  if (s) {
    SDL_WM_SetCaption(kCaption, nullptr);
    drawDialog(s);
    answer = waitForAnswer(s);
  }
  // Quits the video subsystem whether or not a window opened or an answer came.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return answer;
}
