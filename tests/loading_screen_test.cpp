#include "loading/loading_screen.h"

#include <SDL/SDL_rotozoom.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/app.h"
#include "support/fixture.h"
#include "ui/screen.h"

namespace {

using fixture::Rgb;
using fixture::pixelAt;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kLoadingColour{220, 120, 20};  // the fixture's loading picture
constexpr Uint32 kPatienceMs = 5000;

bool near(const Rgb& a, const Rgb& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class LoadingScreenTest : public fixture::ScreenTest {
 protected:
  void SetUp() override {
    fixture::ScreenTest::SetUp();
    startScreen();
    surface = ZorApp::instance().screen->surface;
  }
  void TearDown() override {
    loading.reset();
    fixture::ScreenTest::TearDown();
  }
  void startLoading() { loading = std::make_unique<ZorLoadingScreen>(*ZorApp::instance().screen); }

  // Waits until `count` more frames have begun: the last of them read the progress set before.
  void waitFrames(int count) {
    const int target = loading->frame + count;
    const Uint32 until = SDL_GetTicks() + kPatienceMs;
    while (loading->frame < target && SDL_GetTicks() < until) SDL_Delay(1);
    ASSERT_GE(loading->frame, target) << "the animation stopped drawing";
  }
  void waitForThreadEnd() {
    const Uint32 until = SDL_GetTicks() + kPatienceMs;
    while (loading->animating && SDL_GetTicks() < until) SDL_Delay(1);
    ASSERT_FALSE(loading->animating) << "the animation did not end by itself";
  }
  Rgb lockedPixel(int x, int y) {
    ZorLoadingScreen::lockScreen();
    const Rgb c = pixelAt(surface, x, y);
    ZorLoadingScreen::unlockScreen();
    return c;
  }

  SDL_Surface* surface = nullptr;
  std::unique_ptr<ZorLoadingScreen> loading;
};

TEST_F(LoadingScreenTest, BarGrowsAndBrightensWithProgress) {
  startLoading();
  struct Case {
    int percent;
    Rgb colour;
  };
  const Case cases[] = {{33, {66, 66, 0}}, {66, {132, 132, 0}}, {97, {194, 194, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    loading->setProgress(c.percent);
    waitFrames(2);
    const int width = 10 * c.percent;
    EXPECT_EQ(lockedPixel(0, 763), c.colour);
    EXPECT_EQ(lockedPixel(width - 1, 767), c.colour);
    // Right of the bar: black, or the logo where it begins (x 887).
    EXPECT_FALSE(lockedPixel(width, 765) == c.colour);
    if (width < 887) {
      EXPECT_EQ(lockedPixel(width, 765), kBlack);
    }
    EXPECT_EQ(lockedPixel(width / 2, 762), kBlack);  // the bar is 5 pixels high
  }
  loading->stop();
}

TEST_F(LoadingScreenTest, FreezesAt98WithTheLastFrameAndStopFadesInTheBackground) {
  startLoading();
  loading->setProgress(97);
  waitFrames(2);
  loading->setProgress(98);
  waitForThreadEnd();
  const int frames = loading->frame;
  SDL_Delay(60);
  EXPECT_EQ(loading->frame, frames) << "no frame after the freeze";

  // The frozen frame: bar of 97 percent, the rotated picture at the top-left, the logo
  // at the bottom-right corner.
  EXPECT_EQ(pixelAt(surface, 0, 763), (Rgb{194, 194, 0}));
  EXPECT_EQ(pixelAt(surface, 969, 767), (Rgb{194, 194, 0}));
  EXPECT_FALSE(pixelAt(surface, 970, 765) == (Rgb{194, 194, 0}));
  EXPECT_FALSE(pixelAt(surface, 900, 762) == (Rgb{194, 194, 0})) << "the bar is 5 pixels high";
  int rotatedWidth = 0, rotatedHeight = 0;
  rotozoomSurfaceSize(64, 48, frames, 1.0, &rotatedWidth, &rotatedHeight);
  EXPECT_TRUE(near(pixelAt(surface, rotatedWidth / 2, rotatedHeight / 2), kLoadingColour, 2));
  EXPECT_EQ(pixelAt(surface, 500, 400), kBlack);
  // Pixel for pixel what the rotated picture, keyed, shows over black.
  SDL_Surface* rotated = rotozoomSurface(loading->loadingPicture, frames, 1.0, SMOOTHING_ON);
  ASSERT_NE(rotated, nullptr);
  SDL_Surface* reference = SDL_CreateRGBSurface(SDL_SWSURFACE, rotated->w + 8, rotated->h + 8, 32,
                                                surface->format->Rmask, surface->format->Gmask,
                                                surface->format->Bmask, 0);
  SDL_FillRect(reference, nullptr, SDL_MapRGB(reference->format, 0, 0, 0));
  SDL_BlitSurface(rotated, nullptr, reference, nullptr);
  int differing = 0;
  for (int y = 0; y < reference->h; ++y) {
    for (int x = 0; x < reference->w; ++x) differing += !(pixelAt(surface, x, y) == pixelAt(reference, x, y));
  }
  EXPECT_EQ(differing, 0);
  SDL_FreeSurface(reference);
  SDL_FreeSurface(rotated);
  EXPECT_EQ(loading->logo->w, 137);
  EXPECT_EQ(loading->logo->h, 100);
  EXPECT_FALSE(pixelAt(surface, 1024 - 137 + 68, 768 - 100 + 50) == kBlack);

  // Stop after the thread ended by itself goes straight to the fade, which ends with the
  // background under a black veil of alpha 5.
  const Uint32 before = SDL_GetTicks();
  EXPECT_TRUE(loading->stop());
  EXPECT_GE(SDL_GetTicks() - before, 51u * 10u);
  const Rgb veiled{Uint8(40 * 250 / 255), Uint8(60 * 250 / 255), Uint8(80 * 250 / 255)};
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{512, 763}, std::pair{1023, 767}}) {
    EXPECT_TRUE(near(pixelAt(surface, x, y), veiled, 1)) << x << "," << y << " " << pixelAt(surface, x, y);
  }
}

TEST_F(LoadingScreenTest, StopWithoutProgressLeavesTheBarEmptyAndEndsBetweenFrames) {
  startLoading();
  waitFrames(3);
  for (int x : {0, 5, 500, 886}) EXPECT_EQ(lockedPixel(x, 765), kBlack) << x;
  EXPECT_TRUE(loading->stop());
  EXPECT_FALSE(loading->animating);
  EXPECT_EQ(loading->thread, nullptr);
  const int frames = loading->frame;
  SDL_Delay(60);
  EXPECT_EQ(loading->frame, frames);
  // A second stop has nothing more to do.
  EXPECT_TRUE(loading->stop());
}

TEST_F(LoadingScreenTest, DrawingUnderTheLockIsNeverOverdrawnMidway) {
  startLoading();
  waitFrames(1);
  const Rgb marker{250, 10, 10};
  for (int round = 0; round < 3; ++round) {
    ZorLoadingScreen::lockScreen();
    SDL_Rect box{500, 300, 100, 100};
    SDL_FillRect(surface, &box, SDL_MapRGB(surface->format, marker.r, marker.g, marker.b));
    SDL_Delay(70);  // more than two frame periods
    EXPECT_EQ(pixelAt(surface, 550, 350), marker);
    ZorLoadingScreen::unlockScreen();
    // The next frames clear it again: the animation went on after the lock.
    waitFrames(2);
    EXPECT_EQ(lockedPixel(550, 350), kBlack);
  }
  loading->stop();
}

}  // namespace
