// The dispatcher: which handler each key, button, wheel turn and motion reaches.
#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "app/input.h"
#include "support/app_fixture.h"
#include "ui/menu.h"
#include "viewer/gallery.h"

using namespace fixture;

namespace {

constexpr Rgb kRed{220, 20, 20};

class InputTest : public AppTest {
 protected:
  // ASCII with 15 artists (scrolls two lines); HIRES with one artist, 15 items, the first tall.
  void startIssue() {
    startApp();
    for (int i = 0; i < 15; ++i) addArtist("ASCII", "A" + std::to_string(i));
    addArtist("HIRES", "Hal");
    addWork("HIRES", "Hal", "tall.bmp", 300, 900, kRed);
    for (int i = 1; i < 15; ++i) addWork("HIRES", "Hal", "w" + std::to_string(i) + ".bmp");
    gallery().collectPictures();
  }
  struct State {
    int level, section, listTop, scroll;
    bool open, fullScreen;
    std::string path;
    bool operator==(const State& o) const {
      return level == o.level && section == o.section && listTop == o.listTop && scroll == o.scroll &&
             open == o.open && fullScreen == o.fullScreen && path == o.path;
    }
  };
  State state() const {
    return {menu().level, menu().section, menu().listTop, gallery().scroll, gallery().open, gallery().fullScreen,
            gallery().path};
  }
};

}  // namespace

TEST_F(InputTest, DispatcherCopiesTheApplicationsMembers) {
  startApp();
  ZorInput fresh(ZorApp::instance());
  EXPECT_EQ(fresh.menu, ZorApp::instance().menu);
  EXPECT_EQ(fresh.gallery, ZorApp::instance().gallery);
  EXPECT_EQ(fresh.magazine, nullptr);
  EXPECT_EQ(fresh.music, nullptr);
  SDL_Event event{};
  event.type = SDL_ACTIVEEVENT;
  EXPECT_TRUE(fresh.dispatch(event));
}

TEST_F(InputTest, OtherButtonsReleasesAndUnlistedEventsDoNothing) {
  startIssue();
  click(kAsciiTab);
  wheelDown();
  ASSERT_EQ(menu().listTop, 114);
  for (int pass = 0; pass < 2; ++pass) {
    const State before = state();
    const auto screen = snapshot();
    for (Point p : {kHiresTab, kUpArrowPoint, kDownArrowPoint, Point{500, 300}}) {
      click(p.x, p.y, SDL_BUTTON_MIDDLE);
      click(p.x, p.y, SDL_BUTTON_RIGHT);
      release(p.x, p.y, SDL_BUTTON_LEFT);
      release(p.x, p.y, SDL_BUTTON_WHEELDOWN);
    }
    SDL_Event keyUp{};
    keyUp.type = SDL_KEYUP;
    keyUp.key.keysym.sym = SDLK_DOWN;
    input->dispatch(keyUp);
    key(SDLK_a);
    key(SDLK_RETURN);
    key(SDLK_p);  // no music player: nothing
    key(SDLK_s);
    key(SDLK_LEFT);  // no strip: nothing
    key(SDLK_RIGHT);
    motion(300, 720);
    EXPECT_TRUE(state() == before) << "pass " << pass;
    EXPECT_TRUE(snapshot() == screen) << "pass " << pass;
    // Second pass on the picture view.
    openArtist(kHiresTab);
    openItem(0);
    ASSERT_TRUE(gallery().open);
  }
}

TEST_F(InputTest, ScrollKeysReachTheListOrElseThePicture) {
  startIssue();
  struct Step {
    SDLKey key;
    int listTop, scroll;
  };
  click(kAsciiTab);
  for (Step s : {Step{SDLK_DOWN, 114, 0}, Step{SDLK_DOWN, 78, 0}, Step{SDLK_DOWN, 78, 0}, Step{SDLK_UP, 114, 0}}) {
    key(s.key);
    EXPECT_EQ(menu().listTop, s.listTop);
  }
  openArtist(kHiresTab);
  key(SDLK_DOWN);
  EXPECT_EQ(menu().listTop, 114) << "the item list";
  EXPECT_EQ(menu().level, 1);
  openArtist(kHiresTab);
  openItem(0);
  for (Step s : {Step{SDLK_DOWN, 150, 20}, Step{SDLK_DOWN, 150, 40}, Step{SDLK_UP, 150, 20}}) {
    key(s.key);
    EXPECT_EQ(gallery().scroll, s.scroll);
    EXPECT_EQ(menu().level, 2);
  }
}

TEST_F(InputTest, WheelRouting) {
  startIssue();
  struct Case {
    bool picture;  // on the picture view, else the ASCII section list
    Uint8 button;
    int x, y;
    int listTop, scroll;
  } cases[] = {
      {false, SDL_BUTTON_WHEELDOWN, 400, 400, 114, 0},
      {false, SDL_BUTTON_WHEELDOWN, 191, 151, 114, 0},  // band corner
      {false, SDL_BUTTON_WHEELDOWN, 100, 400, 150, 0},  // left of the band
      {false, SDL_BUTTON_WHEELDOWN, 842, 400, 150, 0},  // right of the band
      {false, SDL_BUTTON_WHEELDOWN, 400, 700, 150, 0},  // below the band, no strip, no picture
      {false, SDL_BUTTON_WHEELUP, 400, 400, 150, 0},    // already at the top
      {true, SDL_BUTTON_WHEELDOWN, 400, 400, 150, 20},
      {true, SDL_BUTTON_WHEELDOWN, 100, 400, 150, 20},
      {true, SDL_BUTTON_WHEELDOWN, 400, 720, 150, 20},  // strip band without a strip: the picture
      {true, SDL_BUTTON_WHEELUP, 400, 400, 150, 0},     // already at the top
  };
  for (const Case& c : cases) {
    if (c.picture) {
      openArtist(kHiresTab);
      openItem(0);
    } else {
      click(kAsciiTab);
    }
    click(c.x, c.y, c.button);
    EXPECT_EQ(menu().listTop, c.listTop) << c.x << "," << c.y;
    EXPECT_EQ(gallery().scroll, c.scroll) << c.x << "," << c.y;
  }
}

TEST_F(InputTest, ClickChainOrder) {
  startIssue();
  openArtist(kHiresTab);
  openItem(0);
  click(500, 400);
  ASSERT_TRUE(gallery().fullScreen);
  // A tab comes before the viewer's toggle, even in full screen.
  click(kAsciiTab);
  EXPECT_EQ(menu().level, 0);
  EXPECT_EQ(menu().section, 1);
  EXPECT_FALSE(gallery().open);
  EXPECT_EQ(pixel(10, 10), kBackground);

  // The list arrows are taken by the list showing: the item list's down arrow scrolls it.
  openArtist(kHiresTab);
  click(kDownArrowPoint);
  EXPECT_EQ(menu().listTop, 114);
  EXPECT_EQ(menu().level, 1);
  // The picture arrows stay registered on the list screens, but page nothing there.
  click(kRightArrowPoint);
  EXPECT_EQ(menu().level, 1);
  EXPECT_FALSE(gallery().open);

  // An item comes before the item list: it opens the picture.
  click(kListX + 50, kFirstLineY + 14);
  EXPECT_EQ(menu().level, 2);
  EXPECT_TRUE(gallery().open);
  EXPECT_EQ(gallery().path, mag() + "/HIRES/Hal/w1.bmp");
}

TEST_F(InputTest, InfoStartClick) {
  startIssue();
  click(menulayout::kInfoClickX, menulayout::kInfoClickY);
  EXPECT_EQ(menu().section, 4);
  EXPECT_EQ(menu().level, 2);
  EXPECT_TRUE(gallery().open);
  EXPECT_EQ(pixel(516, 410), kInfoPicture);
  // The INFO picture shows no arrows, and paging finds it in no list.
  click(kRightArrowPoint);
  EXPECT_EQ(gallery().path.substr(gallery().path.size() - 12), "INFO/zor.png");
}
