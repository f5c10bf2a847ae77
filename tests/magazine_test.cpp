/*
 * Tests the step that turns the catalogue's art entries into scaled thumbnails and previews. Each
 * test writes files under the magazine folder and registers them in catalogue.artEntries in the
 * order they should appear. build() then constructs ZorMagazine over the shared menu, gallery,
 * loading screen and screen. The loading screen records every progress value in progressLog, so
 * tests can check how often progress was reported and that the build stops the animation.
 * scaledSizes, zoomToSize and loadScaledPicture are also checked directly against the image
 * library's own load, convert and zoom route.
 */
#include "catalogue/magazine.h"

#include <SDL/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "gen/issue.h"
#include "loading/loading_screen.h"
#include "support/fixture.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "viewer/gallery.h"

namespace {

using fixture::Rgb;

// A GIF of one colour, written with fixed 3-bit LZW codes (a clear code every two pixels keeps
// the code size from growing), so it goes through the image library's GIF decoder.
void writeGif(const std::string& path, int width, int height, Rgb colour) {
  // The header and the logical screen descriptor come first. word() appends a 16-bit value low
  // byte first, which is how GIF stores every size.
  std::string out = "GIF89a";
  auto word = [&out](int v) {
    out += char(v & 0xff);
    out += char((v >> 8) & 0xff);
  };
  word(width);
  word(height);
  out += char(0x81);  // global colour table of 4 entries
  out += '\0';
  out += '\0';
  // Index 0 holds the wanted colour and every pixel is written as code 0, so the decoded picture
  // is one flat colour. The other three entries only pad the table to its declared size.
  const Rgb table[4] = {colour, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  for (const Rgb& c : table) out += {char(c.r), char(c.g), char(c.b)};
  out += ',';
  word(0);
  word(0);
  word(width);
  word(height);
  out += '\0';
  // With a minimum code size of 2, the clear code is 4, the end code is 5, and codes start 3 bits
  // wide. Clearing every two pixels keeps the dictionary small enough that the width never grows
  // past 3.
  out += char(2);  // minimum code size
  std::string data;
  unsigned bits = 0, count = 0;
  // Packs each 3-bit code into the bit buffer, least significant bit first, and flushes whole
  // bytes. For example, after three codes count is 9, one byte goes out and count drops to 1.
  auto code = [&](unsigned value) {
    bits |= value << count;
    count += 3;
    while (count >= 8) {
      data += char(bits & 0xff);
      bits >>= 8;
      count -= 8;
    }
  };
  constexpr unsigned kClear = 4, kEnd = 5;
  for (int i = 0; i < width * height; ++i) {
    if (i % 2 == 0) code(kClear);
    code(0);
  }
  code(kEnd);
  // Bits left over below a full byte are flushed as one last byte, padded with zeros.
  if (count > 0) data += char(bits & 0xff);
  // Image data goes out in sub-blocks of at most 255 bytes, each preceded by its length byte.
  for (size_t at = 0; at < data.size(); at += 255) {
    const std::string block = data.substr(at, 255);
    out += char(block.size());
    out += block;
  }
  // A zero-length block ends the image data, and ';' is the file trailer.
  out += '\0';
  out += ';';
  fixture::writeFile(path, out);
}

// Each test gets its own menu, gallery and loading screen. The magazine is built only when the
// test calls build(), so files and entries can be set up first.
class MagazineTest : public fixture::ScreenTest {
 protected:
  void SetUp() override {
    fixture::ScreenTest::SetUp();
    startScreen();
    ZorApp& app = ZorApp::instance();
    menu = std::make_unique<ZorMenu>();
    gallery = std::make_unique<ZorGallery>();
    loading = std::make_unique<ZorLoadingScreen>(*app.screen);
    // Hooked before build(), so the very first progress value the magazine reports is captured.
    loading->progressLog = &progressLog;
  }
  // The magazine is reset first because it holds references to the loading screen, gallery and
  // menu, so those must outlive it.
  void TearDown() override {
    magazine.reset();
    loading.reset();
    gallery.reset();
    menu.reset();
    fixture::ScreenTest::TearDown();
  }

  // Writes a real picture through the fixture and registers it. The returned path is what the
  // matching preview's path should equal.
  std::string add(const std::string& section, const std::string& name, int width, int height,
                  Rgb colour = {150, 150, 150}) {
    fixture::addPicture(mag(), section, "artist", name, width, height, colour);
    return entry(section, name);
  }
  std::string addBytes(const std::string& section, const std::string& name, const std::string& bytes) {
    fixture::makeDirs(mag() + "/" + section + "/artist");
    fixture::writeFile(mag() + "/" + section + "/artist/" + name, bytes);
    return entry(section, name);
  }
  // Registers an entry without checking the file. Tests use it for unreadable files, pipes and
  // folders, and the order of calls decides the order of previews.
  std::string entry(const std::string& section, const std::string& name) {
    const std::string path = mag() + "/" + section + "/artist/" + name;
    catalogue.artEntries.push_back({section, "artist", name, path});
    return path;
  }
  void build() {
    ZorApp& app = ZorApp::instance();
    magazine = std::make_unique<ZorMagazine>(catalogue, *gallery, *loading, *menu, *app.screen);
  }
  // Collects the preview paths in the order the magazine holds them, for comparison with the
  // registration order.
  std::vector<std::string> previewPaths() const {
    std::vector<std::string> paths;
    for (const auto& p : magazine->previews) paths.push_back(p->path);
    return paths;
  }

  ZorFile catalogue;
  std::vector<int> progressLog;
  std::unique_ptr<ZorMenu> menu;
  std::unique_ptr<ZorGallery> gallery;
  std::unique_ptr<ZorLoadingScreen> loading;
  std::unique_ptr<ZorMagazine> magazine;
};

struct ScaleCase {
  int width, height;
  ScaledSizes expected;
};
// Source sizes paired with their expected thumbnail and preview sizes. The last two have extreme
// aspect ratios: their short side scales to under one pixel and must come out as 1.
const ScaleCase kScaleCases[] = {
    {640, 480, {40, 30, 300, 225}}, {480, 640, {37, 50, 300, 400}}, {500, 500, {50, 50, 400, 400}},
    {77, 50, {39, 25, 300, 194}},   {4000, 8, {40, 1, 300, 1}},     {8, 4000, {1, 50, 1, 400}},
};

TEST(ScaledSizes, TruncatesTheScaledProductToAtLeastOnePixel) {
  for (const ScaleCase& c : kScaleCases) {
    const ScaledSizes s = scaledSizes(c.width, c.height);
    EXPECT_EQ(s.thumbWidth, c.expected.thumbWidth) << c.width << "x" << c.height;
    EXPECT_EQ(s.thumbHeight, c.expected.thumbHeight) << c.width << "x" << c.height;
    EXPECT_EQ(s.previewWidth, c.expected.previewWidth) << c.width << "x" << c.height;
    EXPECT_EQ(s.previewHeight, c.expected.previewHeight) << c.width << "x" << c.height;
  }
}

// Runs the same table through the whole build. The i-th preview belongs to the i-th entry here
// because every entry is a readable picture.
TEST_F(MagazineTest, ThumbnailsAndPreviewsHaveExactlyTheTruncatedSizes) {
  for (const ScaleCase& c : kScaleCases) {
    add("HIRES", std::to_string(c.width) + "x" + std::to_string(c.height) + ".bmp", c.width, c.height);
  }
  build();
  ASSERT_TRUE(magazine->ready);
  ASSERT_EQ(magazine->previews.size(), std::size(kScaleCases));
  for (size_t i = 0; i < std::size(kScaleCases); ++i) {
    const ScaleCase& c = kScaleCases[i];
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const ZorPreviewContainer& p = *magazine->previews[i];
    EXPECT_EQ(p.thumbnail->w, c.expected.thumbWidth);
    EXPECT_EQ(p.thumbnail->h, c.expected.thumbHeight);
    EXPECT_EQ(p.preview->w, c.expected.previewWidth);
    EXPECT_EQ(p.preview->h, c.expected.previewHeight);
    EXPECT_EQ(p.thumbnail->format->BitsPerPixel, 32);
  }
}

// tune.mod counts towards progress but gives no preview, hence two previews from three entries.
TEST_F(MagazineTest, ReportsProgressPerEntryAndStopsTheLoadingScreen) {
  add("ASCII", "a.bmp", 64, 48);
  add("MUSIC", "tune.mod", 8, 8);
  add("HIRES", "b.bmp", 48, 64);
  build();
  // 0 at the start, then i * 100 / 3 for each entry.
  EXPECT_EQ(progressLog, (std::vector<int>{0, 0, 33, 66}));
  // Checks both flags, so the build leaves no animation thread running behind it.
  EXPECT_TRUE(loading->stopped);
  EXPECT_FALSE(loading->animating);
  EXPECT_EQ(magazine->previews.size(), 2u);
  EXPECT_EQ(magazine->openedIndex, -1);
  EXPECT_EQ(magazine->scrollOffset, 0);
}

// Text, cut headers, empty and random bytes, a FIFO and a directory, all named like pictures, must
// be skipped without halting the build. Only the two real pictures remain, now adjacent in the
// preview list.
TEST_F(MagazineTest, UnreadableFilesArePassedOverAndIndicesCloseUp) {
  const std::string first = add("HIRES", "first.bmp", 64, 48, {200, 0, 0});
  addBytes("HIRES", "notes.txt", "just some words, no picture\n");
  addBytes("HIRES", "cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x02\x80", 20));
  addBytes("ASCII", "empty.jpg", "");
  addBytes("ASCII", "noise.gif", std::string("\x13\x77\x01\xfe\x80\x00\x42\x99\x05\x00\x31", 11));
  addBytes("ASCII", "cut.gif", "GIF89a\x40\x00\x30");
  // Nothing ever writes to this pipe: opening it must not wait for a writer.
  ASSERT_EQ(mkfifo(entry("ASCII", "pipe.png").c_str(), 0600), 0);
  // entry() returns the path it registered, so the directory is created exactly where the
  // catalogue points.
  fixture::makeDirs(entry("ASCII", "folder.png"));
  const std::string last = add("ASCII", "last.bmp", 48, 64, {0, 200, 0});
  build();
  EXPECT_TRUE(magazine->ready);
  EXPECT_EQ(previewPaths(), (std::vector<std::string>{first, last}));
  // Progress is still reported once per entry, readable or not, plus the initial 0.
  EXPECT_EQ(progressLog.size(), 1u + catalogue.artEntries.size());
}

// Four entries give steps of i * 100 / 4, so after the initial 0 come 0, 25, 50 and 75.
TEST_F(MagazineTest, AnIssueOfTunesOnlyIsReadyWithAnEmptyStrip) {
  for (int i = 0; i < 4; ++i) addBytes("MUSIC", "tune" + std::to_string(i) + ".mod", "M.K.");
  build();
  EXPECT_TRUE(magazine->ready);
  EXPECT_TRUE(magazine->previews.empty());
  EXPECT_EQ(progressLog, (std::vector<int>{0, 0, 25, 50, 75}));
  EXPECT_TRUE(loading->stopped);
}

// With an empty catalogue nothing is reported, yet the loading screen must still be stopped.
// layoutStrip and a click in the strip area then both decline.
TEST_F(MagazineTest, NoItemsLeavesItNotReadyAndStillStopsTheLoadingScreen) {
  build();
  EXPECT_FALSE(magazine->ready);
  EXPECT_TRUE(loading->stopped);
  EXPECT_TRUE(progressLog.empty());
  EXPECT_FALSE(magazine->layoutStrip(false));
  EXPECT_FALSE(magazine->click(230, 720));
}

TEST_F(MagazineTest, ManyPicturesKeepCatalogueOrderAcrossTheWorkers) {
  // Sizes vary so that decodes finish out of order; GIFs go through the serialised decoder.
  std::vector<std::string> expected;
  std::vector<Rgb> colours;
  // Each i sets colour, size, section and file type. i % 5 == 0 gives 900-wide pictures and i % 3
  // == 0 gives 700-high ones, so decode times differ widely.
  for (int i = 0; i < 36; ++i) {
    const Rgb colour{Uint8(10 + 6 * i), Uint8(250 - 5 * i), Uint8(i % 2 ? 40 : 160)};
    const int width = (i % 5 == 0) ? 900 : 60 + 7 * i;
    const int height = (i % 3 == 0) ? 700 : 40 + 3 * i;
    const std::string section = i % 2 ? "ASCII" : "HIRES";
    const std::string name = "p" + std::to_string(100 + i);
    // i = 3, 10, 17, 24 and 31 write text files that are registered but skipped, which leaves 31
    // expected previews.
    if (i % 7 == 3) {
      addBytes(section, name + ".txt", "not a picture");
      continue;
    }
    // i % 4 == 1 makes a GIF unless the text branch already took that i, e.g. i = 1, 5, 9 and 13.
    if (i % 4 == 1) {
      fixture::makeDirs(mag() + "/" + section + "/artist");
      writeGif(mag() + "/" + section + "/artist/" + name + ".gif", width, height, colour);
      expected.push_back(entry(section, name + ".gif"));
    } else {
      expected.push_back(add(section, name + ".bmp", width, height, colour));
    }
    // colours stays parallel to expected: one colour per picture that should yield a preview.
    colours.push_back(colour);
  }
  build();
  // The order must match registration even though workers finish at different times. The centre
  // pixel then confirms that each preview holds its own picture's data.
  ASSERT_EQ(previewPaths(), expected);
  for (size_t i = 0; i < expected.size(); ++i) {
    const ZorPreviewContainer& p = *magazine->previews[i];
    EXPECT_EQ(fixture::pixelAt(p.thumbnail, p.thumbnail->w / 2, p.thumbnail->h / 2), colours[i]) << expected[i];
    EXPECT_EQ(fixture::pixelAt(p.preview, p.preview->w / 2, p.preview->h / 2), colours[i]) << expected[i];
  }
}

TEST_F(MagazineTest, ThumbnailsKeepTheColoursOfEveryPixelLayout) {
  // Decoders hand pictures over in different channel orders and depths; each goes its own
  // way into the screen's format.
  using Save = bool (*)(SDL_Surface*, const std::string&);
  struct Case {
    const char* name;
    bool alpha;
    Save save;
    int tolerance;
  };
  // Tolerances are nonzero only for GIF and JPEG, whose saved files may not keep the exact colour.
  // saveJpeg is wrapped in a captureless lambda so it fits the Save pointer type.
  const Case cases[] = {
      {"rgb.png", false, gen::savePng, 0},   {"rgba.png", true, gen::savePng, 0},
      {"bgr.bmp", false, gen::saveBmp, 0},   {"indexed.gif", false, gen::saveGif, 8},
      {"rgb.pcx", false, gen::savePcx, 0},   {"rgb.tga", false, gen::saveTga, 0},
      {"photo.jpg", false, [](SDL_Surface* s, const std::string& path) { return gen::saveJpeg(s, path); }, 6},
  };
  const Rgb colour{200, 120, 40};
  for (const Case& c : cases) {
    // These masks put red in the lowest byte. The alpha mask is set only for the RGBA case, so the
    // other cases are saved without alpha.
    SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 120, 90, 32, 0xff, 0xff00, 0xff0000,
                                                c.alpha ? 0xff000000 : 0);
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, colour.r, colour.g, colour.b, 255));
    fixture::makeDirs(mag() + "/HIRES/artist");
    ASSERT_TRUE(c.save(picture, entry("HIRES", c.name))) << c.name;
    SDL_FreeSurface(picture);
  }
  build();
  // Every case must give a preview, in case order, so previews[i] matches cases[i] in the loop
  // below.
  ASSERT_EQ(magazine->previews.size(), sizeof cases / sizeof cases[0]);
  for (size_t i = 0; i < magazine->previews.size(); ++i) {
    const Rgb got = fixture::pixelAt(magazine->previews[i]->thumbnail, 20, 15);
    EXPECT_NEAR(got.r, colour.r, cases[i].tolerance) << cases[i].name;
    EXPECT_NEAR(got.g, colour.g, cases[i].tolerance) << cases[i].name;
    EXPECT_NEAR(got.b, colour.b, cases[i].tolerance) << cases[i].name;
  }
}

}  // namespace

TEST_F(MagazineTest, PalettedPicturesScaleExactlyAsAfterTheLibrarysConversion) {
  // An 8-bit picture whose indices run through a palette of distinct colours, a pattern that
  // the smoothing mixes; the scaled copies must match those of the library's own conversion.
  SDL_Surface* paletted = SDL_CreateRGBSurface(SDL_SWSURFACE, 333, 251, 8, 0, 0, 0, 0);
  ASSERT_NE(paletted, nullptr);
  SDL_Color colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = {Uint8(i), Uint8(255 - i), Uint8((i * 37) & 0xff), 0};
  SDL_SetColors(paletted, colours, 0, 256);
  for (int y = 0; y < paletted->h; ++y) {
    Uint8* row = static_cast<Uint8*>(paletted->pixels) + y * paletted->pitch;
    // The index changes from pixel to pixel, so neighbouring colours differ and the smoothing has
    // to blend them.
    for (int x = 0; x < paletted->w; ++x) row[x] = Uint8((x * 7 + y * 13) ^ (x * y));
  }
  fixture::makeDirs(mag() + "/HIRES/artist");
  const std::string path = entry("HIRES", "paletted.bmp");
  ASSERT_EQ(SDL_SaveBMP(paletted, path.c_str()), 0);
  SDL_FreeSurface(paletted);

  const SDL_PixelFormat* format = ZorApp::instance().screen->surface->format;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->format->BitsPerPixel, 8);
  // SDL_ConvertSurface takes a non-const format pointer, so a copy of the screen's format is
  // passed instead.
  SDL_PixelFormat target = *format;
  SDL_Surface* converted = SDL_ConvertSurface(loaded, &target, SDL_SWSURFACE);
  // The expected surfaces follow the library route: load, convert to the screen format, then zoom
  // to the scaledSizes of the converted picture.
  const ScaledSizes sizes = scaledSizes(converted->w, converted->h);
  SDL_Surface* expectedThumbnail = zoomToSize(converted, sizes.thumbWidth, sizes.thumbHeight);
  SDL_Surface* expectedPreview = zoomToSize(converted, sizes.previewWidth, sizes.previewHeight);

  DecodeBuffers buffers;
  ScaledPicture got;
  ASSERT_TRUE(loadScaledPicture(path, format, got, &buffers));
  // Returns -1 on a size mismatch, so the EXPECT_EQ against 0 fails. Otherwise it returns the
  // count of differing pixels.
  auto differing = [](SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return -1;
    int count = 0;
    for (int y = 0; y < a->h; ++y) {
      for (int x = 0; x < a->w; ++x) count += !(fixture::pixelAt(a, x, y) == fixture::pixelAt(b, x, y));
    }
    return count;
  };
  EXPECT_EQ(differing(got.thumbnail, expectedThumbnail), 0);
  EXPECT_EQ(differing(got.preview, expectedPreview), 0);
  // The test owns all six surfaces, including the two that loadScaledPicture returned in got.
  for (SDL_Surface* s : {loaded, converted, expectedThumbnail, expectedPreview, got.thumbnail, got.preview}) {
    SDL_FreeSurface(s);
  }
}
