#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound/sound_system.h"

struct openmpt_module;

namespace sound {

// A tune ready to play: either sampled audio decoded completely at the output rate, or a
// tracker module kept as its file bytes (each playback gets its own module instance).
struct TuneData {
  bool isModule = false;
  std::vector<int16_t> pcm;  // sampled: interleaved stereo frames at the output rate
  std::vector<char> moduleBytes;
  size_t frameCount() const { return pcm.size() / kOutputChannels; }
};

// Reads and decodes `path`: libsndfile first, then libopenmpt.
Result loadTune(const std::string& path, int outputRate, TuneData* tune);
// A new module instance of `tune` that loops for ever; null when it cannot be made.
openmpt_module* openModule(const TuneData& tune);
// Whole file bytes; false when the file cannot be read.
bool readFileBytes(const std::string& path, std::vector<char>* bytes);

}  // namespace sound
