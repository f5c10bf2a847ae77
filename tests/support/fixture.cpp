/*
 * Prepares each screen test's world: a fresh temporary working directory, and a MAG issue filled
 * with one-colour BMP resources and with fonts in which every glyph cell has a known colour. It
 * also resets the ZorApp singleton and the region registry. Tests read colours back with pixelAt
 * and compare them with the fixture's constants. Order matters: the dummy drivers are chosen
 * before any SDL init, and the resources are written before startScreen loads them.
 */
#include "support/fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <ostream>

#include "app/app.h"
#include "ui/regions.h"
#include "ui/screen.h"

namespace fixture {

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

// Each code gets its own red and green, so a sampled cell tells which character was drawn. For
// example, code 65 gives (65, 190, 77).
Rgb glyphColour(int code) { return Rgb{Uint8(code), Uint8(255 - code), 77}; }

TempCwd::TempCwd() {
  char buffer[4096];
  // If getcwd fails, previous_ stays empty and the destructor does not change back.
  if (getcwd(buffer, sizeof buffer)) previous_ = buffer;
  std::string pattern = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
  // mkdtemp replaces the six X's with a unique suffix and creates the folder. It needs a writable,
  // zero-terminated char buffer, hence the copy.
  pattern += "/zortest-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) std::abort();
  dir = name.data();
  if (chdir(dir.c_str()) != 0) std::abort();
}

TempCwd::~TempCwd() {
  if (!previous_.empty() && chdir(previous_.c_str()) != 0) return;
  // The chmod runs first so that folders a test made unreadable or unwritable can still be
  // removed. Failures are ignored.
  std::string command = "chmod -R u+rwx '" + dir + "' 2>/dev/null; rm -rf '" + dir + "'";
  if (std::system(command.c_str()) != 0) return;
}

void makeDirs(const std::string& path) {
  // The path is single-quoted for the shell. The -p option creates every missing parent and
  // accepts folders that already exist.
  std::string command = "mkdir -p '" + path + "'";
  if (std::system(command.c_str()) != 0) std::abort();
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

static SDL_Surface* solid(int width, int height, Rgb colour) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 24, 0xff, 0xff00, 0xff0000, 0);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, colour.r, colour.g, colour.b));
  return s;
}

void writePicture(const std::string& path, int width, int height, Rgb colour) {
  SDL_Surface* s = solid(width, height, colour);
  SDL_SaveBMP(s, path.c_str());
  SDL_FreeSurface(s);
}

static void writeFont(const std::string& path, int cellWidth, int cellHeight, int rows, int columns) {
  SDL_Surface* s = solid(cellWidth * columns, cellHeight * rows, Rgb{0, 0, 0});
  for (int i = 0; i < rows * columns; ++i) {
    // Glyph i holds character code 32 + i, laid out left to right and then top to bottom. With 10
    // columns, code 44 (i = 12) sits in column 2 of row 1.
    const Rgb c = glyphColour(32 + i);
    // A one-pixel black margin keeps neighbouring glyphs apart.
    SDL_Rect cell{Sint16((i % columns) * cellWidth + 1), Sint16((i / columns) * cellHeight + 1),
                  Uint16(cellWidth - 2), Uint16(cellHeight - 2)};
    SDL_FillRect(s, &cell, SDL_MapRGB(s->format, c.r, c.g, c.b));
  }
  SDL_SaveBMP(s, path.c_str());
  SDL_FreeSurface(s);
}

void writeResources(const std::string& magDir) {
  const std::string images = magDir + "/zorResources/Images";
  const std::string fonts = magDir + "/zorResources/Fonts";
  makeDirs(images);
  makeDirs(fonts);
  makeDirs(magDir + "/INFO");
  writePicture(images + "/zor.jpg", 1024, 768, kBackground);
  writePicture(images + "/loading.png", 64, 48, Rgb{220, 120, 20});
  writePicture(images + "/btn_up.png", kUpWidth, kUpHeight, kUpArrow);
  writePicture(images + "/btn_down.png", kUpWidth, kUpHeight, kDownArrow);
  writePicture(images + "/btn_left.png", kSideWidth, kSideHeight, kLeftArrow);
  writePicture(images + "/btn_right.png", kSideWidth, kSideHeight, kRightArrow);
  // The first font has 6 x 10 cells of 32 x 28 pixels and covers codes 32 to 91. The second has 4
  // x 20 cells of 16 x 10 pixels and covers codes 32 to 111.
  writeFont(fonts + "/275.bmp", 32, 28, 6, 10);
  writeFont(fonts + "/164.bmp", 16, 10, 4, 20);
  writePicture(magDir + "/INFO/zor.png", 400, 300, kInfoPicture);
}

void addPicture(const std::string& magDir, const std::string& section, const std::string& artist,
                const std::string& name, int width, int height, Rgb colour) {
  const std::string folder = magDir + "/" + section + "/" + artist;
  makeDirs(folder);
  writePicture(folder + "/" + name, width, height, colour);
}

Rgb pixelAt(SDL_Surface* surface, int x, int y) {
  SDL_LockSurface(surface);
  const int bpp = surface->format->BytesPerPixel;
  // x and y must lie inside the surface. The byte offset is the row times the pitch plus the
  // column times the bytes per pixel.
  const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bpp;
  Uint32 value = 0;
  switch (bpp) {
    case 1: value = *p; break;
    case 2: value = *reinterpret_cast<const Uint16*>(p); break;
    // Three-byte pixels are assembled low byte first before SDL_GetRGB applies the format's masks.
    case 3: value = Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16; break;
    default: value = *reinterpret_cast<const Uint32*>(p); break;
  }
  SDL_UnlockSurface(surface);
  Rgb c{0, 0, 0};
  SDL_GetRGB(value, surface->format, &c.r, &c.g, &c.b);
  return c;
}

void ScreenTest::SetUp() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // The video driver is forced to dummy. The audio driver defaults to dummy only when it is not
  // already set, because the overwrite flag is 0.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  cwd_ = std::make_unique<TempCwd>();
  writeResources(mag());
  // Assigning a default-constructed value clears any pointers a previous test left in the
  // singleton.
  ZorApp::instance() = ZorApp{};
  RegionRegistry::instance().reset();
}

void ScreenTest::startScreen() {
  auto* screen = new ZorScreen();
  ASSERT_TRUE(screen->init(false));
  ZorApp::instance().screen = screen;
}

void ScreenTest::TearDown() {
  SDL_Quit();
  ZorApp::instance() = ZorApp{};
  RegionRegistry::instance().reset();
  cwd_.reset();
}

}  // namespace fixture
