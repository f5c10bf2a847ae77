#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A ProTracker module ("M.K.", 4 channels, 31 samples) built in memory and written out.
namespace gen {

constexpr int kModChannels = 4;
constexpr int kModRows = 64;
constexpr int kModSamples = 31;
constexpr int kModNotes = 36;  // C-1 to B-3
// Playback rate of a sample played at C-2 (period 428) on a PAL machine.
constexpr double kModC2Rate = 8287.14;

// Notes are counted in semitones from C-1 (0) to B-3 (35); kNoNote leaves the cell empty.
constexpr int kNoNote = -1;

struct ModCell {
  int note = kNoNote;
  int sample = 0;  // 1..31, 0 keeps the channel's sample
  int effect = 0;
  int param = 0;
};

struct ModPattern {
  std::array<std::array<ModCell, kModChannels>, kModRows> rows{};
};

struct ModSample {
  std::string name;
  std::vector<int8_t> data;  // even length, at most 131070 bytes
  int volume = 64;           // 0..64
  int loopStart = 0;         // in bytes, even
  int loopLength = 0;        // in bytes, even; 0 for a one-shot sample
};

struct ModSong {
  std::string title;
  std::vector<ModSample> samples;  // up to 31; sample n of a cell is samples[n - 1]
  std::vector<ModPattern> patterns;
  std::vector<int> order;          // pattern numbers, 1 to 128 entries
};

// Amiga period of a note (finetune 0).
int modPeriod(int note);
// The file bytes of `song`; empty when it breaks the format's limits.
std::vector<uint8_t> modFileBytes(const ModSong& song);
// Writes `bytes` to `path`; false on failure.
bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace gen
