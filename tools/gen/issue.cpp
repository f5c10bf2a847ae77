/*
 * Builds a demo magazine issue under dir/MAG: resources, an ASCII section, a HIRES gallery and a
 * music section. Static tables list the artists and their works. writeAscii and writeHires walk
 * these tables, make one folder per artist, render each picture with a seed hashed from its file
 * name, and save it in the format its entry names. writeLargeIssue instead cycles fixed size and
 * format tables to fill a gallery of any length. Every step reports failure through a bool.
 */
#include "gen/issue.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "gen/art.h"
#include "gen/image_io.h"
#include "gen/music.h"

namespace gen {
namespace {
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The order of the enumerators matters: writeLargeIssue indexes its exts table by
// static_cast<int>(f), so exts must list extensions in this same order.
enum class Format { Png, Jpeg, Gif, Bmp, Pcx, Tga };

// JPEG quality is fixed at 88 here; the other writers take no settings.
bool save(SDL_Surface* s, const std::string& path, Format f) {
  switch (f) {
    case Format::Png: return savePng(s, path);
    case Format::Jpeg: return saveJpeg(s, path, 88);
    case Format::Gif: return saveGif(s, path);
    case Format::Bmp: return saveBmp(s, path);
    case Format::Pcx: return savePcx(s, path);
    case Format::Tga: return saveTga(s, path);
  }
  // Reached only for a value outside the listed enumerators.
  return false;
}

// One work of the HIRES gallery.
struct Work {
  const char* file;
  ArtStyle style;
  int w, h;
  Format format;
  // Empty for every non-Typography work; Typography works pass their word on to makeArtStyle.
  const char* word;  // lettering of the typography style
};

struct Artist {
  const char* name;
  std::vector<Work> works;
};

using S = ArtStyle;
using F = Format;

// Sixteen artists, so the section list scrolls; the first has more works than a screen shows.
const std::vector<Artist>& hiresArtists() {
  // Built once on the first call; writeHires calls this repeatedly and always gets the same vector
  // back.
  static const std::vector<Artist> artists = {
      {"Velvetine",
       {{"nocturne_01.jpg", S::Sunset, 640, 480, F::Jpeg, ""},
        {"nocturne_02.jpg", S::Nebula, 640, 480, F::Jpeg, ""},
        {"nocturne_03.png", S::Fractal, 480, 360, F::Png, ""},
        {"nocturne_04.jpg", S::Synthwave, 640, 400, F::Jpeg, ""},
        {"nocturne_05.gif", S::Plasma, 400, 400, F::Gif, ""},
        {"nocturne_06.jpg", S::Mosaic, 480, 640, F::Jpeg, ""},
        {"nocturne_07.jpg", S::OpArt, 600, 450, F::Jpeg, ""},
        {"nocturne_08.png", S::Bauhaus, 420, 560, F::Png, ""},
        {"nocturne_09.jpg", S::Sunset, 640, 360, F::Jpeg, ""},
        {"nocturne_10.jpg", S::Nebula, 500, 500, F::Jpeg, ""},
        {"nocturne_11.tga", S::Fractal, 320, 240, F::Tga, ""},
        {"nocturne_12.jpg", S::Typography, 640, 480, F::Jpeg, "NOCTURNE"},
        {"nocturne_13.jpg", S::Synthwave, 560, 420, F::Jpeg, ""},
        {"nocturne_14.gif", S::Mosaic, 360, 480, F::Gif, ""},
        {"nocturne_15.jpg", S::Sunset, 600, 600, F::Jpeg, ""}}},
      {"Quartzfox",
       {{"neon.city.night.png", S::Synthwave, 640, 480, F::Png, ""},
        {"glass_horizon.jpg", S::Sunset, 800, 500, F::Jpeg, ""}}},
      {"Nullkite",
       {{"the_long_road_to_the_northern_lights.jpg", S::Nebula, 1280, 960, F::Jpeg, ""}}},
      {"Moirella",
       {{"interference.gif", S::OpArt, 480, 480, F::Gif, ""},
        {"ripple_tank.png", S::OpArt, 360, 270, F::Png, ""}}},
      {"Glasswing",
       {{"cathedral_window.jpg", S::Mosaic, 540, 1400, F::Jpeg, ""},
        {"shards.bmp", S::Mosaic, 400, 300, F::Bmp, ""}}},
      {"Orbweaver",
       {{"julia_in_blue.png", S::Fractal, 640, 480, F::Png, ""},
        {"spiral_arm.jpg", S::Fractal, 480, 640, F::Jpeg, ""}}},
      {"Kobaltik", {{"deep_field.jpg", S::Nebula, 720, 540, F::Jpeg, ""}}},
      {"Zinnobr",
       {{"red_square_blue_circle.png", S::Bauhaus, 500, 500, F::Png, ""},
        {"poster_no7.pcx", S::Bauhaus, 400, 300, F::Pcx, ""}}},
      {"Tundra Nine", {{"ice_ridge.jpg", S::Sunset, 652, 475, F::Jpeg, ""}}},
      {"Byteferns",
       {{"moss_and_static.jpg", S::Plasma, 640, 480, F::Jpeg, ""},
        {"tiny_garden.png", S::Plasma, 160, 120, F::Png, ""}}},
      {"Crayonic", {{"loud_letters.png", S::Typography, 600, 300, F::Png, "LOUD"}}},
      {"Static Heron",
       {{"marsh_at_dusk.jpg", S::Sunset, 800, 450, F::Jpeg, ""},
        {"heron.bmp", S::Sunset, 300, 400, F::Bmp, ""}}},
      {"Lumen Drift", {{"afterglow.tga", S::Synthwave, 400, 300, F::Tga, ""}}},
      {"Okra Sun", {{"sun_type.gif", S::Typography, 480, 360, F::Gif, "SUN"}}},
      {"Pixelmoth",
       {{"moth_orbit.jpg", S::Nebula, 1024, 768, F::Jpeg, ""},
        {"lamp.png", S::Plasma, 200, 200, F::Png, ""}}},
      {"Hexapod", {{"six_legs_six_colours.jpg", S::Bauhaus, 420, 600, F::Jpeg, ""}}},
  };
  return artists;
}

struct AsciiWork {
  const char* file;
  AsciiKind kind;
  int cols, rows;
  Format format;
  const char* word;
};
struct AsciiArtist {
  const char* name;
  std::vector<AsciiWork> works;
};

const std::vector<AsciiArtist>& asciiArtists() {
  // cols and rows are handed to makeAsciiArt as given, and the optional word goes only to Banner
  // works.
  static const std::vector<AsciiArtist> artists = {
      {"lowercase lad",
       {{"zor_logo.png", AsciiKind::Banner, 80, 25, F::Png, "ZOR"},
        {"skyline.png", AsciiKind::Scene, 80, 40, F::Png, ""}}},
      {"Inkrune",
       {{"sunset_in_text.png", AsciiKind::Shaded, 100, 60, F::Png, ""},
        {"portrait_of_noise.gif", AsciiKind::Shaded, 50, 76, F::Gif, ""}}},
      {"Pipe and Slash",
       {{"peaks.png", AsciiKind::Scene, 72, 36, F::Png, ""},
        {"ascii.bmp", AsciiKind::Banner, 90, 30, F::Bmp, "ASCII"},
        {"long_scroll.png", AsciiKind::Shaded, 80, 160, F::Png, ""}}},
      {"Dotmatrix Owl",
       {{"hoot.png", AsciiKind::Banner, 70, 24, F::Png, "HOOT"},
        {"night_town.gif", AsciiKind::Scene, 64, 48, F::Gif, ""}}},
  };
  return artists;
}

// 32-bit FNV-1a over the bytes. The seed depends only on the file name, so a rerun regenerates
// identical pictures, and two works with the same file name in different folders would render
// alike.
uint32_t seedOf(const std::string& text) {
  uint32_t h = 2166136261u;
  for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// Files a scanner must pass over, as a desktop leaves them behind.
bool writeDesktopLeftovers(const std::string& dir) {
  // Eight signature bytes plus 504 zero bytes make a 512-byte file.
  std::string thumbs = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  thumbs.append(504, '\0');
  // The second file is skipped if the first cannot be written.
  return writeFile(dir + "/Thumbs.db", thumbs) &&
         writeFile(dir + "/Desktop.ini", "[.ShellClassInfo]\r\nIconIndex=0\r\n");
}

bool writeHires(const std::string& magDir) {
  bool ok = true;
  for (size_t a = 0; a < hiresArtists().size(); ++a) {
    const Artist& artist = hiresArtists()[a];
    std::string dir = magDir + "/HIRES/" + artist.name;
    // The call comes before ok, so every remaining folder is still attempted after an earlier
    // failure; writing ok && makeDirs would skip it.
    ok = makeDirs(dir) && ok;
    for (const Work& work : artist.works) {
      Surface s(makeArtStyle(work.w, work.h, seedOf(work.file), work.style, work.word));
      // If rendering returns null, save is not called and ok turns false; the Surface frees each
      // picture before the next one is drawn.
      ok = s && save(s.get(), dir + "/" + work.file, work.format) && ok;
    }
    // Only the first and fifth artists' folders get the leftover files.
    if (a == 0 || a == 4) ok = writeDesktopLeftovers(dir) && ok;
  }
  return ok;
}

bool writeAscii(const std::string& magDir) {
  bool ok = true;
  for (size_t a = 0; a < asciiArtists().size(); ++a) {
    const AsciiArtist& artist = asciiArtists()[a];
    std::string dir = magDir + "/ASCII/" + artist.name;
    ok = makeDirs(dir) && ok;
    for (const AsciiWork& work : artist.works) {
      Surface s(makeAsciiArt(work.cols, work.rows, seedOf(work.file), work.kind, work.word));
      ok = s && save(s.get(), dir + "/" + work.file, work.format) && ok;
    }
    // Only the second ASCII artist's folder gets the leftover files.
    if (a == 1) ok = writeDesktopLeftovers(dir) && ok;
  }
  return ok;
}
}  // namespace

bool writeDemoIssue(const std::string& dir) {
  const std::string mag = dir + "/MAG";
  // Sections run in order, and once ok is false the later sections are not attempted at all. This
  // differs from the inner loops, which keep going after a failure.
  bool ok = makeDirs(mag) && writeResources(mag);
  ok = ok && writeAscii(mag);
  ok = ok && writeHires(mag);
  ok = ok && writeMusicSection(mag);
  if (!ok) std::fprintf(stderr, "make-demo-issue: could not write the issue to %s\n", mag.c_str());
  return ok;
}

// Files pictures in crew folders of 12 and stops at the first failure. For example, i = 25 gives
// crew_03 (25 / 12 + 1), sizes[5] = 1920x1080 and formats[4] = Bmp. It saves work_026.bmp with
// seed 25 * 7919 + 17.
bool writeLargeIssue(const std::string& dir, int pictures) {
  struct Size { int w, h; };
  // Ten sizes against seven formats, so the size and format pairing repeats only every 70
  // pictures.
  static const Size sizes[] = {{640, 480}, {800, 600}, {1024, 768}, {640, 480}, {1280, 1024},
                               {1920, 1080}, {720, 960}, {800, 600}, {600, 1400}, {1024, 768}};
  static const Format formats[] = {F::Jpeg, F::Png, F::Jpeg, F::Gif, F::Bmp, F::Jpeg, F::Png};
  static const char* exts[] = {"png", "jpg", "gif", "bmp", "pcx", "tga"};
  const std::string mag = dir + "/MAG";
  if (!makeDirs(mag) || !writeResources(mag)) return false;
  const int perArtist = 12;
  for (int i = 0; i < pictures; ++i) {
    char artist[32], file[48];
    std::snprintf(artist, sizeof artist, "crew_%02d", i / perArtist + 1);
    const Size& size = sizes[i % 10];
    Format f = formats[i % 7];
    std::snprintf(file, sizeof file, "work_%03d.%s", i + 1, exts[static_cast<int>(f)]);
    std::string folder = mag + "/HIRES/" + artist;
    // A crew folder is created only at its first picture, which relies on i counting up from 0. A
    // count of zero or less writes only MAG and its resources.
    if (i % perArtist == 0 && !makeDirs(folder)) return false;
    Surface s(makeArt(size.w, size.h, static_cast<uint32_t>(i) * 7919u + 17u));
    if (!s || !save(s.get(), folder + "/" + file, f)) return false;
  }
  return true;
}

}  // namespace gen
