#pragma once
// Shared helpers of the tests: a temporary working directory, a small fixture issue written
// with plain BMP data under the fixed names (SDL_image tells formats by their content), and
// pixel reading.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fixture {

// Colours of the fixture's resources, so tests can tell what is on screen.
struct Rgb {
  Uint8 r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);

constexpr Rgb kBackground{40, 60, 80};
constexpr Rgb kUpArrow{200, 10, 10};
constexpr Rgb kDownArrow{10, 200, 10};
constexpr Rgb kLeftArrow{10, 10, 200};
constexpr Rgb kRightArrow{200, 200, 10};
constexpr Rgb kInfoPicture{90, 30, 120};
// Arrow picture sizes (width x height); the up arrow is deliberately not square.
constexpr int kUpWidth = 22, kUpHeight = 26;
constexpr int kSideWidth = 30, kSideHeight = 20;

// A glyph cell of a fixture font is filled with the colour (code, 255 - code, 77).
Rgb glyphColour(int code);

// A fresh temporary folder that is the working directory while the object lives.
class TempCwd {
 public:
  TempCwd();
  ~TempCwd();
  TempCwd(const TempCwd&) = delete;
  TempCwd& operator=(const TempCwd&) = delete;
  std::string dir;

 private:
  std::string previous_;
};

void makeDirs(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
// A w x h picture of one colour written as BMP data (whatever the file's extension).
void writePicture(const std::string& path, int width, int height, Rgb colour);

// Writes the viewer's own resources (background, loading picture, arrows, fonts, INFO) to MAG.
void writeResources(const std::string& magDir);
// Adds a work: MAG/section/artist/name as a one-colour picture of w x h.
void addPicture(const std::string& magDir, const std::string& section, const std::string& artist,
                const std::string& name, int width, int height, Rgb colour = {150, 150, 150});

Rgb pixelAt(SDL_Surface* surface, int x, int y);

// Test base: SDL on the dummy video driver with a fixture issue in a temporary working
// directory and a clean application object and region registry. `startScreen()` opens
// the screen from the fixture resources.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void startScreen();
  std::string mag() const { return cwd_->dir + "/MAG"; }

  std::unique_ptr<TempCwd> cwd_;
};

}  // namespace fixture
