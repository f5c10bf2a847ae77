// The demo-issue generator: its picture writers, fonts, fixed files and content.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gen/issue.h"
#include "loading/logo_xpm.h"
#include "platform/icon_xpm.h"

namespace fs = std::filesystem;

namespace {
// Deleter that lets Surface free through SDL_FreeSurface. unique_ptr never calls it for a null
// pointer.
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// mkdtemp replaces the XXXXXX in place, so the pattern is copied into a writable, NUL-terminated
// buffer. An empty string is returned on failure.
std::string makeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "zorgen-XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  return mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

Uint32 pixelAt(SDL_Surface* s, int x, int y) {
  // The pixel's address is its row offset, y * pitch, plus x times the byte width. Three-byte
  // pixels are assembled low byte first, and any width other than 1, 3 or 4 is read as 16 bits.
  const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  switch (s->format->BytesPerPixel) {
    case 1: return *p;
    case 3: return p[0] | (p[1] << 8) | (p[2] << 16);
    case 4: return *reinterpret_cast<const Uint32*>(p);
    default: return *reinterpret_cast<const Uint16*>(p);
  }
}

void rgbAt(SDL_Surface* s, int x, int y, Uint8& r, Uint8& g, Uint8& b) {
  SDL_GetRGB(pixelAt(s, x, y), s->format, &r, &g, &b);
}

// Mean absolute difference per channel between two pictures of the same size.
double meanDifference(SDL_Surface* a, SDL_Surface* b) {
  // Sizes come from a, so b must be at least as large. The sum adds all three channel differences
  // per pixel and is divided by 3 * w * h. For example, a 1 x 1 pair that differs by 30 in red
  // only gives 30 / 3 = 10.
  double sum = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      Uint8 r1, g1, b1, r2, g2, b2;
      rgbAt(a, x, y, r1, g1, b1);
      rgbAt(b, x, y, r2, g2, b2);
      sum += std::abs(r1 - r2) + std::abs(g1 - g2) + std::abs(b1 - b2);
    }
  return sum / (3.0 * a->w * a->h);
}

// Creates a fresh directory on construction and removes it recursively on destruction. The error
// code absorbs failures so the destructor does not throw.
class TempDir {
 public:
  TempDir() : path(makeTempDir()) {}
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string path;
};
}  // namespace

TEST(GeneratorWriters, EveryFormatLoadsBackWithItsSizeAndPixels) {
  struct Case {
    const char* name;
    bool (*save)(SDL_Surface*, const std::string&);
    double tolerance;  // mean difference per channel allowed
  };
  // JPEG goes through a lambda so it fits the two-argument pointer type. Lossless formats must
  // round-trip exactly, while GIF and JPEG may drift by 8 and 10 per channel on average.
  const Case cases[] = {
      {"p.png", gen::savePng, 0.0},  {"p.bmp", gen::saveBmp, 0.0},
      {"p.pcx", gen::savePcx, 0.0},  {"p.tga", gen::saveTga, 0.0},
      {"p.gif", gen::saveGif, 8.0},
      {"p.jpg", [](SDL_Surface* s, const std::string& p) { return gen::saveJpeg(s, p); }, 10.0},
  };
  TempDir dir;
  // Odd sizes catch row padding; 301 x 203 has enough colours for the GIF dictionary to reset.
  const int sizes[][2] = {{97, 61}, {301, 203}, {1, 1}};
  for (const auto& size : sizes) {
    // The seed differs per width, so each size gets its own picture.
    Surface art(gen::makeArt(size[0], size[1], 1234u + static_cast<unsigned>(size[0])));
    ASSERT_TRUE(art);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(size[0]));
      // Every round writes the same file names, overwriting the previous size's files.
      std::string path = dir.path + "/" + c.name;
      ASSERT_TRUE(c.save(art.get(), path));
      Surface back(IMG_Load(path.c_str()));
      ASSERT_TRUE(back) << IMG_GetError();
      EXPECT_EQ(back->w, size[0]);
      EXPECT_EQ(back->h, size[1]);
      EXPECT_LE(meanDifference(art.get(), back.get()), c.tolerance);
    }
  }
}

TEST(GeneratorWriters, PngKeepsAlpha) {
  TempDir dir;
  // A 32-bit surface with alpha in the top byte. 0x80FF0000 is alpha 0x80 = 128 over full red.
  Surface s(SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 2, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u));
  ASSERT_TRUE(s);
  static_cast<Uint32*>(s->pixels)[0] = 0x80FF0000u;  // half-transparent red
  ASSERT_TRUE(gen::savePng(s.get(), dir.path + "/a.png"));
  Surface back(IMG_Load((dir.path + "/a.png").c_str()));
  ASSERT_TRUE(back);
  ASSERT_NE(back->format->Amask, 0u);
  Uint8 r, g, b, a;
  SDL_GetRGBA(pixelAt(back.get(), 0, 0), back->format, &r, &g, &b, &a);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(a, 128);
  // Pixel 1 was never written. The test expects alpha 0 there, relying on the new surface starting
  // zeroed.
  SDL_GetRGBA(pixelAt(back.get(), 1, 0), back->format, &r, &g, &b, &a);
  EXPECT_EQ(a, 0);
}

TEST(GeneratorResources, AreTheSameBytesOnEveryRun) {
  TempDir one, two;
  ASSERT_TRUE(gen::writeResources(one.path + "/MAG"));
  ASSERT_TRUE(gen::writeResources(two.path + "/MAG"));
  // Two separate writes must match file by file. Nine regular files is the expected total, so a
  // missing or extra file also fails.
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(one.path + "/MAG")) {
    if (!e.is_regular_file()) continue;
    ++files;
    fs::path other = two.path / fs::relative(e.path(), one.path);
    EXPECT_EQ(readAll(e.path()), readAll(other)) << e.path();
  }
  EXPECT_EQ(files, 9);
  // makeArt with the same size and seed must give identical pixels.
  Surface a(gen::makeArt(64, 48, 7)), b(gen::makeArt(64, 48, 7));
  EXPECT_EQ(meanDifference(a.get(), b.get()), 0.0);
}

TEST(GeneratorResources, FontsHaveTheirGridsAndBlackIsOnlyBackground) {
  TempDir dir;
  ASSERT_TRUE(gen::writeResources(dir.path + "/MAG"));
  struct FontCase {
    const char* file;
    int w, h, cellW, cellH, cols, rows;
  };
  // 275.bmp is 10 x 6 cells of 32 x 28 pixels (320 x 168), and 164.bmp is 20 x 4 cells of 16 x 10
  // pixels (320 x 40). Cell i holds character 32 + i, so the two fonts cover codes 32 to 91 and 32
  // to 111.
  const FontCase fonts[] = {{"275.bmp", 320, 168, 32, 28, 10, 6}, {"164.bmp", 320, 40, 16, 10, 20, 4}};
  for (const FontCase& f : fonts) {
    SCOPED_TRACE(f.file);
    Surface font(SDL_LoadBMP((dir.path + "/MAG/zorResources/Fonts/" + f.file).c_str()));
    ASSERT_TRUE(font);
    ASSERT_EQ(font->w, f.w);
    ASSERT_EQ(font->h, f.h);
    for (int i = 0; i < f.cols * f.rows; ++i) {
      int code = 32 + i, ink = 0, background = 0, nearBlack = 0;
      for (int y = 0; y < f.cellH; ++y)
        for (int x = 0; x < f.cellW; ++x) {
          Uint8 r, g, b;
          rgbAt(font.get(), (i % f.cols) * f.cellW + x, (i / f.cols) * f.cellH + y, r, g, b);
          // Only exact black counts as background. Every cell needs some, the space must have no
          // ink, and every other glyph needs more than 4 ink pixels.
          if (r + g + b == 0)
            ++background;
          else
            ++ink;
          if (r + g + b > 0 && r + g + b < 6) ++nearBlack;  // would show as a dark speck
        }
      EXPECT_GT(background, 0) << "code " << code;
      EXPECT_EQ(nearBlack, 0) << "code " << code;
      if (code == ' ')
        EXPECT_EQ(ink, 0);
      else
        EXPECT_GT(ink, 4) << "code " << code;
    }
  }
}

TEST(GeneratorResources, EmbeddedPicturesReadAsXpm) {
  // IMG_ReadXPMFromArray takes a non-const char**, hence the cast.
  Surface logo(IMG_ReadXPMFromArray(const_cast<char**>(zorLogoXpm)));
  ASSERT_TRUE(logo) << IMG_GetError();
  EXPECT_EQ(logo->w, 137);
  EXPECT_EQ(logo->h, 100);
  Surface icon(IMG_ReadXPMFromArray(const_cast<char**>(zorIconXpm)));
  ASSERT_TRUE(icon) << IMG_GetError();
  EXPECT_EQ(icon->w, 32);
  EXPECT_EQ(icon->h, 32);
  EXPECT_TRUE(icon->flags & SDL_SRCCOLORKEY);  // the corners are transparent
}

// One demo issue, written once for the content checks.
class DemoIssue : public ::testing::Test {
 protected:
  // The issue is written once for the whole suite. Each test asserts ok_ first, so a failed write
  // stops every test.
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    ok_ = gen::writeDemoIssue(dir_->path);
  }
  // Deleting the TempDir removes the written issue.
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static std::string mag() { return dir_->path + "/MAG"; }
  static TempDir* dir_;
  static bool ok_;
};
TempDir* DemoIssue::dir_ = nullptr;
bool DemoIssue::ok_ = false;

TEST_F(DemoIssue, FixedFilesExistWithTheirSizes) {
  ASSERT_TRUE(ok_);
  struct Fixed {
    const char* path;
    int w, h;
    bool alpha;
  };
  const Fixed fixed[] = {
      {"zorResources/Images/zor.jpg", 1024, 768, false},
      {"zorResources/Images/btn_up.png", 28, 20, true},
      {"zorResources/Images/btn_down.png", 28, 20, true},
      {"zorResources/Images/btn_left.png", 20, 28, true},
      {"zorResources/Images/btn_right.png", 20, 28, true},
      {"zorResources/Images/loading.png", 300, 300, true},
      {"zorResources/Fonts/275.bmp", 320, 168, false},
      {"zorResources/Fonts/164.bmp", 320, 40, false},
      {"INFO/zor.png", 637, 470, false},
  };
  for (const Fixed& f : fixed) {
    SCOPED_TRACE(f.path);
    Surface s(IMG_Load((mag() + "/" + f.path).c_str()));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, f.w);
    EXPECT_EQ(s->h, f.h);
    // A non-zero Amask is how the test tells that a loaded image has alpha.
    EXPECT_EQ(s->format->Amask != 0, f.alpha);
  }
}

TEST_F(DemoIssue, ContentCoversEveryPathOfTheViewer) {
  ASSERT_TRUE(ok_);
  std::set<std::string> extensions;
  std::map<std::string, int> artistsPerSection;
  int mostWorks = 0, pictures = 0, thumbs = 0, desktops = 0;
  bool longName = false, twoDots = false, landscape = false, portrait = false, square = false,
       small = false, wide = false, tall = false, fullScreen = false;
  uintmax_t bytes = 0;
  // Only the ASCII and HIRES sections are walked, and every entry in them must be an artist
  // directory.
  for (const char* section : {"ASCII", "HIRES"}) {
    for (const auto& artist : fs::directory_iterator(mag() + "/" + section)) {
      ASSERT_TRUE(artist.is_directory());
      ++artistsPerSection[section];
      int works = 0;
      for (const auto& item : fs::directory_iterator(artist.path())) {
        std::string name = item.path().filename().string();
        // Thumbs.db and Desktop.ini are counted but not treated as works. Each must appear at
        // least once, and neither is loaded as a picture.
        if (name == "Thumbs.db" || name == "Desktop.ini") {
          thumbs += name == "Thumbs.db";
          desktops += name == "Desktop.ini";
          continue;
        }
        ++works;
        ++pictures;
        bytes += fs::file_size(item.path());
        extensions.insert(item.path().extension().string());
        // longName looks at the name up to the first dot, while twoDots needs two or more dots
        // anywhere in the file name.
        longName |= name.substr(0, name.find('.')).size() > 20;
        twoDots |= std::count(name.begin(), name.end(), '.') >= 2;
        Surface s(IMG_Load(item.path().c_str()));
        ASSERT_TRUE(s) << name;
        landscape |= s->w > s->h;
        portrait |= s->w < s->h;
        square |= s->w == s->h;
        small |= s->w <= 200 && s->h <= 200;
        // wide needs more than 652 columns and tall at least 1200 rows. fullScreen needs both at
        // least 1024 x 768.
        wide |= s->w > 652;
        tall |= s->h >= 1200;
        fullScreen |= s->w >= 1024 && s->h >= 768;
      }
      // mostWorks keeps the largest count for any one artist, which must exceed 13.
      mostWorks = std::max(mostWorks, works);
    }
  }
  EXPECT_GE(artistsPerSection["HIRES"], 14);
  EXPECT_GE(artistsPerSection["ASCII"], 2);
  EXPECT_GT(mostWorks, 13);
  EXPECT_GE(thumbs, 1);
  EXPECT_GE(desktops, 1);
  EXPECT_TRUE(longName);
  EXPECT_TRUE(twoDots);
  EXPECT_TRUE(landscape && portrait && square && small && wide && tall && fullScreen);
  for (const char* ext : {".png", ".jpg", ".gif", ".bmp", ".pcx", ".tga"})
    EXPECT_TRUE(extensions.count(ext)) << ext;
  EXPECT_GE(pictures, 40);
  // The whole content must stay under 30 MiB.
  EXPECT_LT(bytes, 30u * 1024 * 1024);
}
