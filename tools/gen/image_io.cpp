#include "gen/image_io.h"

#include <jpeglib.h>
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <memory>

#include "gen/canvas.h"
#include "gen/issue.h"

namespace gen {
namespace {
struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<FILE, FileCloser>;

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

bool fail(const std::string& path) {
  std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return false;
}

void put16(std::string& out, int v) {
  out.push_back(static_cast<char>(v & 255));
  out.push_back(static_cast<char>((v >> 8) & 255));
}

// Pixel (x, y) of an ARGB surface as r, g, b.
inline Colour8 rgbAt(SDL_Surface* s, int x, int y) {
  uint32_t p = row(s, y)[x];
  return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)};
}
}  // namespace

bool writeFile(const std::string& path, const std::string& bytes) {
  File f(std::fopen(path.c_str(), "wb"));
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) return fail(path);
  return true;
}

bool makeDirs(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i != path.size() && path[i] != '/') continue;
    std::string part = path.substr(0, i);
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return fail(part);
  }
  return true;
}

bool savePng(SDL_Surface* src, const std::string& path) {
  Surface s(toArgb(src));
  if (!s) return fail(path);
  const bool alpha = src->format->Amask != 0;
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) return fail(path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return fail(path);
  }
  std::vector<png_byte> line(static_cast<size_t>(s->w) * 4);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return fail(path);
  }
  png_init_io(png, f.get());
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, s->w, s->h, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < s->h; ++y) {
    const uint32_t* r = row(s.get(), y);
    png_byte* o = line.data();
    for (int x = 0; x < s->w; ++x) {
      *o++ = static_cast<png_byte>(r[x] >> 16);
      *o++ = static_cast<png_byte>(r[x] >> 8);
      *o++ = static_cast<png_byte>(r[x]);
      if (alpha) *o++ = static_cast<png_byte>(r[x] >> 24);
    }
    png_write_row(png, line.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

namespace {
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};
void jpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
}  // namespace

bool saveJpeg(SDL_Surface* src, const std::string& path, int quality) {
  Surface s(toArgb(src));
  if (!s) return fail(path);
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) return fail(path);
  jpeg_compress_struct info{};
  JpegError err{};
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegFail;
  std::vector<JSAMPLE> line(static_cast<size_t>(s->w) * 3);
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&info);
    return fail(path);
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, f.get());
  info.image_width = static_cast<JDIMENSION>(s->w);
  info.image_height = static_cast<JDIMENSION>(s->h);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  info.optimize_coding = TRUE;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    const uint32_t* r = row(s.get(), static_cast<int>(info.next_scanline));
    for (int x = 0; x < s->w; ++x) {
      line[3 * x] = static_cast<JSAMPLE>(r[x] >> 16);
      line[3 * x + 1] = static_cast<JSAMPLE>(r[x] >> 8);
      line[3 * x + 2] = static_cast<JSAMPLE>(r[x]);
    }
    JSAMPROW rows[1] = {line.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

// --- Median-cut quantiser over a 15-bit histogram -------------------------------------------

namespace {
constexpr int kBins = 32768;
inline int binOf(int r, int g, int b) { return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3); }

struct Box {
  std::vector<int> bins;  // histogram bins inside the box
  long count = 0;
};

int channelOf(int bin, int c) { return (bin >> (10 - 5 * c)) & 31; }

void splitBoxes(std::vector<Box>& boxes, const std::vector<long>& hist, int maxColours) {
  while (static_cast<int>(boxes.size()) < maxColours) {
    int best = -1, bestAxis = 0;
    double bestScore = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].bins.size() < 2) continue;
      for (int c = 0; c < 3; ++c) {
        int lo = 31, hi = 0;
        for (int b : boxes[i].bins) {
          lo = std::min(lo, channelOf(b, c));
          hi = std::max(hi, channelOf(b, c));
        }
        double score = (hi - lo) * std::sqrt(static_cast<double>(boxes[i].count));
        if (score > bestScore) {
          bestScore = score;
          best = static_cast<int>(i);
          bestAxis = c;
        }
      }
    }
    if (best < 0) break;
    Box& box = boxes[static_cast<size_t>(best)];
    std::sort(box.bins.begin(), box.bins.end(), [&](int a, int b) {
      return channelOf(a, bestAxis) != channelOf(b, bestAxis)
                 ? channelOf(a, bestAxis) < channelOf(b, bestAxis)
                 : a < b;
    });
    long half = 0;
    size_t cut = 0;
    while (cut + 1 < box.bins.size() && half + hist[static_cast<size_t>(box.bins[cut])] <= box.count / 2)
      half += hist[static_cast<size_t>(box.bins[cut++])];
    if (cut == 0) cut = 1;
    Box other;
    other.bins.assign(box.bins.begin() + static_cast<long>(cut), box.bins.end());
    box.bins.resize(cut);
    box.count = 0;
    for (int b : box.bins) box.count += hist[static_cast<size_t>(b)];
    for (int b : other.bins) other.count += hist[static_cast<size_t>(b)];
    boxes.push_back(std::move(other));
  }
}
}  // namespace

void quantise(SDL_Surface* src, int maxColours, bool dither, std::vector<Colour8>& palette,
              std::vector<uint8_t>& indices) {
  Surface s(toArgb(src));
  std::vector<long> hist(kBins, 0);
  std::vector<double> sum(kBins * 3, 0.0);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      Colour8 c = rgbAt(s.get(), x, y);
      int b = binOf(c[0], c[1], c[2]);
      ++hist[static_cast<size_t>(b)];
      for (int k = 0; k < 3; ++k) sum[static_cast<size_t>(b * 3 + k)] += c[static_cast<size_t>(k)];
    }
  std::vector<Box> boxes(1);
  for (int b = 0; b < kBins; ++b)
    if (hist[static_cast<size_t>(b)]) {
      boxes[0].bins.push_back(b);
      boxes[0].count += hist[static_cast<size_t>(b)];
    }
  splitBoxes(boxes, hist, maxColours);
  palette.clear();
  for (const Box& box : boxes) {
    double acc[3] = {0, 0, 0};
    for (int b : box.bins)
      for (int k = 0; k < 3; ++k) acc[k] += sum[static_cast<size_t>(b * 3 + k)];
    Colour8 c{};
    for (int k = 0; k < 3; ++k)
      c[static_cast<size_t>(k)] =
          static_cast<uint8_t>(box.count ? acc[k] / static_cast<double>(box.count) + 0.5 : 0);
    palette.push_back(c);
  }
  if (palette.empty()) palette.push_back({0, 0, 0});

  std::vector<int> nearest(kBins, -1);
  auto lookup = [&](int b) {
    int& n = nearest[static_cast<size_t>(b)];
    if (n >= 0) return n;
    int r = (channelOf(b, 0) << 3) + 4, g = (channelOf(b, 1) << 3) + 4, bl = (channelOf(b, 2) << 3) + 4;
    long best = -1;
    for (size_t i = 0; i < palette.size(); ++i) {
      long dr = r - palette[i][0], dg = g - palette[i][1], db = bl - palette[i][2];
      long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
      if (best < 0 || d < best) {
        best = d;
        n = static_cast<int>(i);
      }
    }
    return n;
  };
  static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  indices.assign(static_cast<size_t>(s->w) * s->h, 0);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      Colour8 c = rgbAt(s.get(), x, y);
      int off = dither ? bayer[y & 3][x & 3] - 8 : 0;  // about half a bin either way
      auto ch = [&](int k) { return std::clamp(c[static_cast<size_t>(k)] + off / 2, 0, 255); };
      indices[static_cast<size_t>(y) * s->w + x] =
          static_cast<uint8_t>(lookup(binOf(ch(0), ch(1), ch(2))));
    }
}

// --- GIF (LZW) ------------------------------------------------------------------------------

namespace {
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  void code(int value, int bits) {
    acc_ |= static_cast<uint32_t>(value) << count_;
    count_ += bits;
    while (count_ >= 8) {
      byte(static_cast<uint8_t>(acc_ & 255));
      acc_ >>= 8;
      count_ -= 8;
    }
  }
  void finish() {
    if (count_ > 0) byte(static_cast<uint8_t>(acc_ & 255));
    acc_ = 0;
    count_ = 0;
    flushBlock();
    out_.push_back(0);  // block terminator
  }

 private:
  void byte(uint8_t b) {
    block_.push_back(static_cast<char>(b));
    if (block_.size() == 255) flushBlock();
  }
  void flushBlock() {
    if (block_.empty()) return;
    out_.push_back(static_cast<char>(block_.size()));
    out_ += block_;
    block_.clear();
  }
  std::string& out_;
  std::string block_;
  uint32_t acc_ = 0;
  int count_ = 0;
};

// Dictionary of (prefix code, next index) -> code, open addressing with generation stamps.
class LzwTable {
 public:
  LzwTable() : keys_(kSize), codes_(kSize), stamps_(kSize, 0) {}
  void reset() { ++stamp_; }
  int find(uint32_t key) const {
    for (uint32_t h = hash(key);; h = (h + 1) & (kSize - 1)) {
      if (stamps_[h] != stamp_) return -1;
      if (keys_[h] == key) return codes_[h];
    }
  }
  void insert(uint32_t key, int code) {
    uint32_t h = hash(key);
    while (stamps_[h] == stamp_) h = (h + 1) & (kSize - 1);
    stamps_[h] = stamp_;
    keys_[h] = key;
    codes_[h] = static_cast<uint16_t>(code);
  }

 private:
  static constexpr uint32_t kSize = 16384;
  static uint32_t hash(uint32_t key) { return (key * 2654435761u) >> 18; }
  std::vector<uint32_t> keys_;
  std::vector<uint16_t> codes_;
  std::vector<uint32_t> stamps_;
  uint32_t stamp_ = 1;
};
}  // namespace

bool saveGif(SDL_Surface* src, const std::string& path) {
  std::vector<Colour8> palette;
  std::vector<uint8_t> idx;
  quantise(src, 256, true, palette, idx);
  palette.resize(256, Colour8{0, 0, 0});
  std::string out = "GIF89a";
  put16(out, src->w);
  put16(out, src->h);
  out.push_back(static_cast<char>(0xF7));  // global table, 8-bit resolution, 256 entries
  out.push_back(0);
  out.push_back(0);
  for (const Colour8& c : palette)
    for (uint8_t v : c) out.push_back(static_cast<char>(v));
  out.push_back(0x2C);
  put16(out, 0);
  put16(out, 0);
  put16(out, src->w);
  put16(out, src->h);
  out.push_back(0);
  const int minCodeSize = 8, clearCode = 256, endCode = 257;
  out.push_back(static_cast<char>(minCodeSize));
  BitWriter bits(out);
  LzwTable table;
  int codeSize = minCodeSize + 1, lastCode = endCode;
  bits.code(clearCode, codeSize);
  int current = -1;
  for (uint8_t v : idx) {
    if (current < 0) {
      current = v;
      continue;
    }
    uint32_t key = (static_cast<uint32_t>(current) << 8) | v;
    int found = table.find(key);
    if (found >= 0) {
      current = found;
      continue;
    }
    bits.code(current, codeSize);
    table.insert(key, ++lastCode);
    if (lastCode >= (1 << codeSize)) ++codeSize;
    if (lastCode == 4095) {
      bits.code(clearCode, codeSize);
      table.reset();
      codeSize = minCodeSize + 1;
      lastCode = endCode;
    }
    current = v;
  }
  if (current >= 0) bits.code(current, codeSize);
  bits.code(endCode, codeSize);
  bits.finish();
  out.push_back(0x3B);
  return writeFile(path, out);
}

bool saveBmp(SDL_Surface* src, const std::string& path) {
  Surface s(toArgb(src));
  if (!s) return fail(path);
  Surface opaque(SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, 24, 0xFF0000, 0xFF00, 0xFF, 0));
  if (!opaque) return fail(path);
  for (int y = 0; y < s->h; ++y) {
    auto* o = static_cast<uint8_t*>(opaque->pixels) + y * opaque->pitch;
    for (int x = 0; x < s->w; ++x) {
      Colour8 c = rgbAt(s.get(), x, y);
      o[3 * x] = c[2];  // little-endian 24-bit: blue, green, red
      o[3 * x + 1] = c[1];
      o[3 * x + 2] = c[0];
    }
  }
  return SDL_SaveBMP(opaque.get(), path.c_str()) == 0 ? true : fail(path);
}

bool savePcx(SDL_Surface* src, const std::string& path) {
  Surface s(toArgb(src));
  if (!s) return fail(path);
  // Lines are not padded to an even length: SDL_image reads planes of exactly the picture's width.
  const int w = s->w, h = s->h, bytesPerLine = w;
  std::string out;
  out.push_back(10);  // manufacturer
  out.push_back(5);   // version
  out.push_back(1);   // run-length encoding
  out.push_back(8);   // bits per plane
  put16(out, 0);
  put16(out, 0);
  put16(out, w - 1);
  put16(out, h - 1);
  put16(out, 72);
  put16(out, 72);
  out.append(48, '\0');
  out.push_back(0);
  out.push_back(3);  // planes: red, green, blue
  put16(out, bytesPerLine);
  put16(out, 1);
  put16(out, w);
  put16(out, h);
  out.append(54, '\0');
  std::vector<uint8_t> plane(static_cast<size_t>(bytesPerLine));
  for (int y = 0; y < h; ++y)
    for (int c = 0; c < 3; ++c) {
      for (int x = 0; x < bytesPerLine; ++x)
        plane[static_cast<size_t>(x)] = x < w ? rgbAt(s.get(), x, y)[static_cast<size_t>(c)] : 0;
      for (int x = 0; x < bytesPerLine;) {
        int run = 1;
        while (x + run < bytesPerLine && run < 63 &&
               plane[static_cast<size_t>(x + run)] == plane[static_cast<size_t>(x)])
          ++run;
        uint8_t v = plane[static_cast<size_t>(x)];
        if (run > 1 || v >= 0xC0) out.push_back(static_cast<char>(0xC0 | run));
        out.push_back(static_cast<char>(v));
        x += run;
      }
    }
  return writeFile(path, out);
}

bool saveTga(SDL_Surface* src, const std::string& path) {
  Surface s(toArgb(src));
  if (!s) return fail(path);
  std::string out;
  out.push_back(0);   // no id
  out.push_back(0);   // no colour map
  out.push_back(10);  // run-length true colour
  out.append(5, '\0');
  put16(out, 0);
  put16(out, 0);
  put16(out, s->w);
  put16(out, s->h);
  out.push_back(24);
  out.push_back(0x20);  // first row at the top
  auto pixel = [&](int x, int y) {
    Colour8 c = rgbAt(s.get(), x, y);
    out.push_back(static_cast<char>(c[2]));
    out.push_back(static_cast<char>(c[1]));
    out.push_back(static_cast<char>(c[0]));
  };
  for (int y = 0; y < s->h; ++y) {
    const uint32_t* r = row(s.get(), y);
    for (int x = 0; x < s->w;) {
      int run = 1;
      while (x + run < s->w && run < 128 && ((r[x + run] ^ r[x]) & 0xFFFFFF) == 0) ++run;
      if (run > 1) {
        out.push_back(static_cast<char>(0x80 | (run - 1)));
        pixel(x, y);
        x += run;
        continue;
      }
      int raw = 1;
      while (x + raw < s->w && raw < 128 &&
             (x + raw + 1 >= s->w || ((r[x + raw] ^ r[x + raw + 1]) & 0xFFFFFF) != 0))
        ++raw;
      out.push_back(static_cast<char>(raw - 1));
      for (int i = 0; i < raw; ++i) pixel(x + i, y);
      x += raw;
    }
  }
  return writeFile(path, out);
}

// --- XPM headers ----------------------------------------------------------------------------

bool writeXpmHeader(SDL_Surface* src, const std::string& path, const std::string& name,
                    const std::string& comment, int maxColours) {
  Surface s(toArgb(src));
  if (!s) return fail(path);
  std::vector<Colour8> palette;
  std::vector<uint8_t> idx;
  quantise(s.get(), maxColours, false, palette, idx);
  static const char kCodes[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789#$%&*+-./:;<=>?@^_|~";
  const int nCodes = static_cast<int>(sizeof(kCodes) - 1);
  // Code 0 is kept for "None"; palette entry i uses code i + 1.
  auto code = [&](int i) {
    return std::string{kCodes[i / nCodes], kCodes[i % nCodes]};
  };
  bool anyClear = false;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) anyClear |= alphaOf(row(s.get(), y)[x]) < 0.5;
  std::string out = "#pragma once\n// " + comment +
                    "\n// Generated by make-demo-issue --xpm-headers; do not edit by hand.\n\n" +
                    "inline const char* const " + name + "[] = {\n";
  char buf[64];
  std::snprintf(buf, sizeof buf, "\"%d %d %d 2\",\n", s->w, s->h,
                static_cast<int>(palette.size()) + (anyClear ? 1 : 0));
  out += buf;
  if (anyClear) out += "\"" + code(0) + " c None\",\n";
  for (size_t i = 0; i < palette.size(); ++i) {
    std::snprintf(buf, sizeof buf, " c #%02X%02X%02X\",\n", palette[i][0], palette[i][1],
                  palette[i][2]);
    out += "\"" + code(static_cast<int>(i) + 1) + buf;
  }
  for (int y = 0; y < s->h; ++y) {
    out += "\"";
    for (int x = 0; x < s->w; ++x) {
      bool clear = alphaOf(row(s.get(), y)[x]) < 0.5;
      out += clear ? code(0) : code(idx[static_cast<size_t>(y) * s->w + x] + 1);
    }
    out += y + 1 < s->h ? "\",\n" : "\"\n";
  }
  out += "};\n";
  return writeFile(path, out);
}

}  // namespace gen
