/*
 * Turns a ModSong into the bytes of a four-channel "M.K." module. modFileBytes returns an empty
 * vector when fitsFormat finds a broken limit. Otherwise it appends the title, 31 sample headers,
 * the order table, the tag, the pattern cells and the raw sample bytes, in that order. Lengths and
 * loop points are stored as big-endian counts of two-byte words, which is why every size must be
 * even.
 */
#include "gen/mod_writer.h"

#include <algorithm>
#include <cstdio>

namespace gen {
namespace {

// Index 12 (C-2) gives 428, the period kModC2Rate belongs to.
constexpr std::array<int, kModNotes> kPeriods = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,  // octave 1
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,  // octave 2
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,  // octave 3
};
constexpr size_t kTitleBytes = 20;
constexpr size_t kSampleNameBytes = 22;
constexpr size_t kOrderBytes = 128;
constexpr int kRestartByte = 127;
// 65535 two-byte words, the most a 16-bit length field can count.
constexpr size_t kMaxSampleBytes = 131070;

// Cuts or zero-pads the text to exactly `width` bytes.
void putText(std::vector<uint8_t>& out, const std::string& text, size_t width) {
  for (size_t i = 0; i < width; ++i) out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

void putWord(std::vector<uint8_t>& out, size_t value) {
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value & 0xFF));
}

// An unused slot has zero length and volume, and a loop length of one word, the same value a
// one-shot sample gets below.
void putSampleHeader(std::vector<uint8_t>& out, const ModSample* sample) {
  if (!sample) {
    putText(out, "", kSampleNameBytes);
    putWord(out, 0);
    out.push_back(0);
    out.push_back(0);
    putWord(out, 0);
    putWord(out, 1);
    return;
  }
  putText(out, sample->name, kSampleNameBytes);
  putWord(out, sample->data.size() / 2);
  out.push_back(0);  // finetune
  out.push_back(static_cast<uint8_t>(sample->volume));
  putWord(out, static_cast<size_t>(sample->loopStart) / 2);
  putWord(out, sample->loopLength > 0 ? static_cast<size_t>(sample->loopLength) / 2 : 1);
}

// Note 12 with sample 3 and no effect has period 428 = 0x1AC, which gives the bytes 0x01, 0xAC,
// 0x30, 0x00.
void putCell(std::vector<uint8_t>& out, const ModCell& cell) {
  const int period = cell.note == kNoNote ? 0 : modPeriod(cell.note);
  out.push_back(static_cast<uint8_t>((cell.sample & 0xF0) | (period >> 8)));
  out.push_back(static_cast<uint8_t>(period & 0xFF));
  out.push_back(static_cast<uint8_t>(((cell.sample & 0x0F) << 4) | (cell.effect & 0x0F)));
  out.push_back(static_cast<uint8_t>(cell.param & 0xFF));
}

// The empty-order check also keeps the max_element dereference in modFileBytes valid.
bool fitsFormat(const ModSong& song) {
  if (song.samples.size() > kModSamples || song.order.empty() || song.order.size() > kOrderBytes) return false;
  for (const ModSample& s : song.samples) {
    if (s.data.size() % 2 || s.data.size() > kMaxSampleBytes || s.loopStart % 2 || s.loopLength % 2) return false;
    if (static_cast<size_t>(s.loopStart + s.loopLength) > s.data.size()) return false;
  }
  for (int p : song.order) {
    if (p < 0 || static_cast<size_t>(p) >= song.patterns.size()) return false;
  }
  return true;
}

}  // namespace

int modPeriod(int note) { return note >= 0 && note < kModNotes ? kPeriods[static_cast<size_t>(note)] : 0; }

std::vector<uint8_t> modFileBytes(const ModSong& song) {
  std::vector<uint8_t> out;
  if (!fitsFormat(song)) return out;
  putText(out, song.title, kTitleBytes);
  for (size_t i = 0; i < kModSamples; ++i) putSampleHeader(out, i < song.samples.size() ? &song.samples[i] : nullptr);
  out.push_back(static_cast<uint8_t>(song.order.size()));
  out.push_back(kRestartByte);
  for (size_t i = 0; i < kOrderBytes; ++i) out.push_back(i < song.order.size() ? static_cast<uint8_t>(song.order[i]) : 0);
  putText(out, "M.K.", 4);
  // The file holds patterns 0 to the highest one in the order list; later ones would be read as samples.
  const int lastPattern = *std::max_element(song.order.begin(), song.order.end());
  // Each pattern takes 1024 bytes: 64 rows of 4 cells of 4 bytes.
  for (int p = 0; p <= lastPattern; ++p) {
    for (const auto& row : song.patterns[static_cast<size_t>(p)].rows) {
      for (const ModCell& cell : row) putCell(out, cell);
    }
  }
  for (const ModSample& sample : song.samples) {
    for (int8_t v : sample.data) out.push_back(static_cast<uint8_t>(v));
  }
  return out;
}

// The file is closed even when fwrite falls short; empty bytes give an empty file and true.
bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace gen
