/*
 * Writes a synthetic issue to disk for benchmarking. makeArt fills a packed RGB buffer with a
 * seeded pattern. savePicture encodes that buffer with one of four writers: libpng's simplified
 * API, libjpeg, a hand-built GIF writer or SDL's BMP saver. writeLargeIssue spreads the pictures
 * over two sections of eight artists each, stepping through the size and format tables by the
 * running picture count. writeResources adds the background, font and loading pictures under
 * zorResources; the two public calls share no state, and each creates the folders it needs.
 */
#include "large_issue.h"

#include <SDL/SDL.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {
namespace {

struct Size {
  int width, height;
};
// Typical picture sizes of an issue, most of them screen-sized.
const Size kSizes[] = {{640, 480},  {800, 600},   {1024, 768}, {1280, 1024}, {640, 480}, {800, 600},
                       {1024, 768}, {1920, 1080}, {768, 1366}, {1280, 1024}, {320, 200}, {1080, 1920}};
// extension and savePicture both switch over all four values.
enum class Format { Png, Jpeg, Gif, Bmp };
// Per ten pictures this gives three PNG, four JPEG, two GIF and one BMP; writeLargeIssue steps
// through it with stride 7, which visits every slot once in ten.
const Format kFormats[] = {Format::Png, Format::Jpeg, Format::Png, Format::Jpeg, Format::Gif,
                           Format::Jpeg, Format::Png, Format::Bmp, Format::Jpeg, Format::Gif};
constexpr int kArtistsPerSection = 8;

// RGB rows of a picture: soft waves with blocks and fine detail, so the encoders have
// something between flat colour and noise to compress.
std::vector<unsigned char> makeArt(int width, int height, int seed) {
  // Three bytes per pixel with rows packed and no padding, which every save function assumes.
  std::vector<unsigned char> rgb(size_t(width) * height * 3);
  std::vector<unsigned char> waveX(static_cast<size_t>(width)), waveY(static_cast<size_t>(height));
  // Each wave value lies in 0.5..254.5 before truncation, so the cast never wraps; the seed shifts
  // the phase so that successive pictures differ.
  for (int x = 0; x < width; ++x) waveX[size_t(x)] = (unsigned char)(127.5 + 127 * std::sin(x * 0.011 + seed));
  for (int y = 0; y < height; ++y) waveY[size_t(y)] = (unsigned char)(127.5 + 127 * std::sin(y * 0.017 + 2 * seed));
  unsigned char* p = rgb.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Cells are (24 + seed%16) by (20 + seed%13) pixels, and every third diagonal of cells has
      // its green halved; for seed 0 the cells are 24 by 20 and pixel (0,0) lies in a block.
      const bool block = ((x / (24 + seed % 16)) + (y / (20 + seed % 13))) % 3 == 0;
      *p++ = waveX[size_t(x)];
      *p++ = block ? (unsigned char)(waveY[size_t(y)] / 2) : waveY[size_t(y)];
      *p++ = (unsigned char)(((x * y) >> 6) + seed * 37);
    }
  }
  return rgb;
}

bool savePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGB;
  // A row stride of 0 makes libpng read rows as packed width*3 bytes; false when libpng reports
  // failure.
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

bool saveJpeg(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  // Quality 88, forced to baseline-compatible output.
  jpeg_set_quality(&info, 88, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // Rows are fed one scanline at a time from the packed buffer; JSAMPROW is non-const, hence the
    // cast.
    JSAMPROW row = const_cast<unsigned char*>(&rgb[size_t(info.next_scanline) * size_t(width) * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(file);
  return true;
}

// 256 colours (3-3-2 bits), LZW with 9-bit codes and a clear code often enough that the code
// size never grows: large files, but a real GIF decode.
bool saveGif(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb) {
  std::string out = "GIF89a";
  auto word = [&out](int v) {
    out += char(v & 0xff);
    out += char((v >> 8) & 0xff);
  };
  word(width);
  word(height);
  out += char(0xf7);  // global table of 256 entries
  // Background colour index and pixel aspect ratio, both zero.
  out += '\0';
  out += '\0';
  // Entry i takes red from bits 7-5, green from bits 4-2 and blue from bits 1-0, each scaled to
  // 0..255; for example, 227 gives (255, 0, 255).
  for (int i = 0; i < 256; ++i) {
    out += char((i >> 5) * 255 / 7);
    out += char(((i >> 2) & 7) * 255 / 7);
    out += char((i & 3) * 255 / 3);
  }
  // Image descriptor: origin (0,0), full size, no local table, not interlaced.
  out += ',';
  word(0);
  word(0);
  word(width);
  word(height);
  out += '\0';
  // Minimum code size 8, so codes start at 9 bits, with 256 and 257 as the clear and end codes.
  out += char(8);
  std::string data;
  unsigned bits = 0, count = 0;
  // Packs each 9-bit code least significant bit first and emits whole bytes; at most 16 bits are
  // ever pending.
  auto code = [&](unsigned value) {
    bits |= value << count;
    count += 9;
    while (count >= 8) {
      data += char(bits & 0xff);
      bits >>= 8;
      count -= 8;
    }
  };
  constexpr unsigned kClear = 256, kEnd = 257;
  constexpr int kRun = 128;
  const size_t pixels = size_t(width) * height;
  for (size_t i = 0; i < pixels; ++i) {
    // After a clear the decoder's table gains one entry per code, so 128 codes take it from 258 to
    // at most 385, well below 512, where codes would widen to 10 bits.
    if (i % kRun == 0) code(kClear);
    const unsigned char* p = &rgb[i * 3];
    // Keeps the top 3 bits of red and green and the top 2 of blue, matching the palette layout:
    // (255, 0, 255) becomes 227.
    code(unsigned((p[0] >> 5) << 5 | (p[1] >> 5) << 2 | (p[2] >> 6)));
  }
  code(kEnd);
  // The last partial byte, padded with zero bits.
  if (count > 0) data += char(bits & 0xff);
  // Data sub-blocks of at most 255 bytes, each preceded by its length.
  for (size_t at = 0; at < data.size(); at += 255) {
    const size_t length = std::min<size_t>(255, data.size() - at);
    out += char(length);
    out.append(data, at, length);
  }
  // An empty sub-block ends the image data and ';' ends the file.
  out += '\0';
  out += ';';
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  std::fclose(file);
  return ok;
}

bool saveBmp(const std::string& path, int width, int height, std::vector<unsigned char>& rgb) {
  // Wraps the buffer without copying it, hence the non-const reference; the masks put red in the
  // lowest byte, matching the buffer's R,G,B order on a little-endian machine.
  SDL_Surface* s = SDL_CreateRGBSurfaceFrom(rgb.data(), width, height, 24, width * 3, 0xff, 0xff00, 0xff0000, 0);
  if (!s) return false;
  const bool ok = SDL_SaveBMP(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

bool savePicture(const std::string& path, Format format, int width, int height, int seed) {
  std::vector<unsigned char> rgb = makeArt(width, height, seed);
  switch (format) {
    case Format::Png: return savePng(path, width, height, rgb);
    case Format::Jpeg: return saveJpeg(path, width, height, rgb);
    case Format::Gif: return saveGif(path, width, height, rgb);
    case Format::Bmp: return saveBmp(path, width, height, rgb);
  }
  // Reached only for a value outside the enum.
  return false;
}

const char* extension(Format format) {
  switch (format) {
    case Format::Png: return ".png";
    case Format::Jpeg: return ".jpg";
    case Format::Gif: return ".gif";
    case Format::Bmp: return ".bmp";
  }
  return "";
}

void saveSolid(const std::string& path, int width, int height, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 24, 0xff, 0xff00, 0xff0000, 0);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
  SDL_SaveBMP(s, path.c_str());
  SDL_FreeSurface(s);
}

}  // namespace

bool writeLargeIssue(const std::string& dir, int pictures) {
  namespace fs = std::filesystem;
  bool ok = true;
  const char* const sections[] = {"ASCII", "HIRES"};
  // Half of the pictures per section, rounded up: 200 gives 100.
  const int perSection = (pictures + 1) / 2;
  int written = 0;
  for (const char* section : sections) {
    // Stops once `pictures` are written, so with an odd count the second section gets one fewer;
    // artists whose share is zero still get an empty folder.
    for (int artist = 0; artist < kArtistsPerSection && written < pictures; ++artist) {
      const std::string folder = dir + "/MAG/" + section + "/artist" + std::to_string(10 + artist);
      fs::create_directories(folder);
      // A section's share is spread evenly, with the first artists taking the remainder: for 100,
      // artists 0-3 get 13 and artists 4-7 get 12.
      const int here = perSection / kArtistsPerSection + (artist < perSection % kArtistsPerSection ? 1 : 0);
      for (int k = 0; k < here && written < pictures; ++k, ++written) {
        // Size and format follow the running count, not the artist: picture 0 is a 640x480 JPEG,
        // picture 1 an 800x600 PNG and picture 2 a 1024x768 BMP.
        const Size size = kSizes[size_t(written) % std::size(kSizes)];
        const Format format = kFormats[size_t(written * 7 + 3) % std::size(kFormats)];
        // Work names restart at work100 in every artist folder.
        const std::string path = folder + "/work" + std::to_string(100 + k) + extension(format);
        // savePicture runs first, so one failure does not skip later pictures; ok only records it.
        ok = savePicture(path, format, size.width, size.height, written) && ok;
      }
    }
  }
  return ok;
}

bool writeResources(const std::string& magDir) {
  namespace fs = std::filesystem;
  const std::string images = magDir + "/zorResources/Images";
  const std::string fonts = magDir + "/zorResources/Fonts";
  fs::create_directories(images);
  fs::create_directories(fonts);
  saveSolid(images + "/zor.jpg", 1024, 768, 40, 60, 80);
  saveSolid(fonts + "/275.bmp", 32 * 10, 28 * 6, 200, 200, 200);
  saveSolid(fonts + "/164.bmp", 16 * 20, 10 * 4, 200, 200, 200);
  // The result returned is that of the loading picture, a 300x300 PNG from the same generator.
  return savePicture(images + "/loading.png", Format::Png, 300, 300, 7);
}

}  // namespace bench
