#include "platform/sound/decoders.h"

#include <libopenmpt/libopenmpt.h>
#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace sound {
namespace {

constexpr sf_count_t kReadChunkFrames = 4096;
// Frames of the other end added on each side before resampling, so the loop point stays seamless.
constexpr long kWrapPadFrames = 512;

// libsndfile reads the file from memory: one read of the file serves both decoders.
struct MemoryFile {
  const std::vector<char>* bytes;
  sf_count_t position;
};

sf_count_t memLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes->size()); }

sf_count_t memSeek(sf_count_t offset, int whence, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  const sf_count_t size = static_cast<sf_count_t>(file->bytes->size());
  sf_count_t base = 0;
  if (whence == SEEK_CUR) base = file->position;
  if (whence == SEEK_END) base = size;
  const sf_count_t target = base + offset;
  if (target < 0 || target > size) return -1;
  file->position = target;
  return target;
}

sf_count_t memRead(void* out, sf_count_t count, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  const sf_count_t size = static_cast<sf_count_t>(file->bytes->size());
  const sf_count_t n = std::max<sf_count_t>(0, std::min(count, size - file->position));
  if (n > 0) std::memcpy(out, file->bytes->data() + file->position, static_cast<size_t>(n));
  file->position += n;
  return n;
}

sf_count_t memWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t memTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

// libsndfile reads 16-bit data as value / 32768: scaling back by the same factor keeps it exact.
int16_t toSample(float value) {
  const float scaled = std::round(value * 32768.0f);
  return static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

// Decodes every frame to interleaved stereo floats (mono is doubled, extra channels dropped).
bool decodeStereo(SNDFILE* file, int channels, std::vector<float>* stereo) {
  std::vector<float> chunk(static_cast<size_t>(kReadChunkFrames * channels));
  for (;;) {
    const sf_count_t got = sf_readf_float(file, chunk.data(), kReadChunkFrames);
    if (got <= 0) break;
    for (sf_count_t f = 0; f < got; ++f) {
      const float* frame = &chunk[static_cast<size_t>(f * channels)];
      stereo->push_back(frame[0]);
      stereo->push_back(channels > 1 ? frame[1] : frame[0]);
    }
  }
  return sf_error(file) == SF_ERR_NO_ERROR && !stereo->empty();
}

// Resamples a looping stereo signal; both ends see the signal wrapped around, not silence.
bool resampleLoop(const std::vector<float>& in, int fromRate, int toRate, std::vector<float>* out) {
  const long frames = static_cast<long>(in.size() / 2);
  const long pad = std::min(frames, kWrapPadFrames);
  std::vector<float> padded;
  padded.reserve(static_cast<size_t>((frames + 2 * pad) * 2));
  padded.insert(padded.end(), in.end() - pad * 2, in.end());
  padded.insert(padded.end(), in.begin(), in.end());
  padded.insert(padded.end(), in.begin(), in.begin() + pad * 2);

  const double ratio = static_cast<double>(toRate) / fromRate;
  const long capacity = static_cast<long>(std::ceil((frames + 2 * pad) * ratio)) + 64;
  std::vector<float> resampled(static_cast<size_t>(capacity * 2));
  SRC_DATA data{};
  data.data_in = padded.data();
  data.input_frames = frames + 2 * pad;
  data.data_out = resampled.data();
  data.output_frames = capacity;
  data.src_ratio = ratio;
  if (src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 2) != 0) return false;

  const long skip = std::lround(pad * ratio);
  const long keep = std::min(std::lround(frames * ratio), static_cast<long>(data.output_frames_gen) - skip);
  if (keep <= 0) return false;
  out->assign(resampled.begin() + skip * 2, resampled.begin() + (skip + keep) * 2);
  return true;
}

// Sampled formats through libsndfile. kErrFormat when libsndfile does not know the file.
Result loadSampled(const std::vector<char>& bytes, int outputRate, TuneData* tune) {
  MemoryFile memory{&bytes, 0};
  SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
  SF_INFO info{};
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
  if (!file) return kErrFormat;
  std::vector<float> stereo;
  const bool decoded = info.channels > 0 && info.samplerate > 0 && decodeStereo(file, info.channels, &stereo);
  sf_close(file);
  if (!decoded) return kErrFileBad;
  if (info.samplerate != outputRate) {
    std::vector<float> resampled;
    if (!resampleLoop(stereo, info.samplerate, outputRate, &resampled)) return kErrFileBad;
    stereo.swap(resampled);
  }
  tune->isModule = false;
  tune->pcm.resize(stereo.size());
  std::transform(stereo.begin(), stereo.end(), tune->pcm.begin(), toSample);
  return kOk;
}

// Tracker modules through libopenmpt: probed first, then loaded once to check them.
Result loadModule(std::vector<char>&& bytes, TuneData* tune) {
  const int probe = openmpt_probe_file_header(OPENMPT_PROBE_FILE_HEADER_FLAGS_DEFAULT, bytes.data(), bytes.size(),
                                              bytes.size(), openmpt_log_func_silent, nullptr,
                                              openmpt_error_func_ignore, nullptr, nullptr, nullptr);
  if (probe != OPENMPT_PROBE_FILE_HEADER_RESULT_SUCCESS) return kErrFormat;
  tune->isModule = true;
  tune->moduleBytes = std::move(bytes);
  openmpt_module* module = openModule(*tune);
  if (!module) return kErrFileBad;
  openmpt_module_destroy(module);
  return kOk;
}

}  // namespace

bool readFileBytes(const std::string& path, std::vector<char>* bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes->insert(bytes->end(), buffer, buffer + got);
  const bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

Result loadTune(const std::string& path, int outputRate, TuneData* tune) {
  std::vector<char> bytes;
  if (!readFileBytes(path, &bytes)) return kErrFileNotFound;
  if (bytes.empty()) return kErrFormat;
  const Result sampled = loadSampled(bytes, outputRate, tune);
  if (sampled != kErrFormat) return sampled;
  return loadModule(std::move(bytes), tune);
}

openmpt_module* openModule(const TuneData& tune) {
  if (!tune.isModule || tune.moduleBytes.empty()) return nullptr;
  openmpt_module* module =
      openmpt_module_create_from_memory2(tune.moduleBytes.data(), tune.moduleBytes.size(), openmpt_log_func_silent,
                                         nullptr, openmpt_error_func_ignore, nullptr, nullptr, nullptr, nullptr);
  if (module) openmpt_module_set_repeat_count(module, -1);
  return module;
}

}  // namespace sound
