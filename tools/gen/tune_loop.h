#pragma once
#include <string>
#include <vector>

// Sampled demo tunes: a short band synthesised into a seamless stereo loop and written
// through libsndfile.
namespace gen {

enum class LoopFormat { kFlac, kOggVorbis };

constexpr int kLoopRate = 44100;

// One composed loop: interleaved stereo floats at kLoopRate whose end runs into its start.
struct LoopRecipe {
  int bpm = 90;
  int key = 2;  // tonic, semitones above C
  unsigned seed = 1;
  bool bells = false;  // sixteenth-note bells over the second half
};
std::vector<float> synthesiseLoop(const LoopRecipe& recipe);

// Writes the loop to `path` as 16-bit FLAC or Ogg Vorbis (with a fixed stream serial, so the
// bytes are the same on every run).
bool writeLoop(const std::string& path, const std::vector<float>& stereo, LoopFormat format);

}  // namespace gen
