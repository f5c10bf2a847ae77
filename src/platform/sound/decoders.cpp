#include "platform/sound/decoders.h"

#include <libopenmpt/libopenmpt.h>
#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace sound {
namespace {

constexpr sf_count_t kReadChunkFrames = 4096;
// Frames of the other end added on each side before resampling, so the loop point stays seamless.
constexpr long kWrapPadFrames = 512;
// A header promising more than this is not trusted: such files are decoded in one go.
constexpr sf_count_t kMaxPlannedSeconds = 3600;
// How far before the end the read of the last frames starts, in seconds of the file.
constexpr sf_count_t kTailLeadSeconds = 2;
// Room for a file a little longer than its header says (estimated lengths of compressed formats).
constexpr sf_count_t kFrameMarginDivisor = 100;
// Output frames a resampler may give beyond the exact ratio.
constexpr long kResampleSlackFrames = 64;

// libsndfile reads sampled files straight from disk, chunk by chunk as the decoder needs them,
// so opening a long tune does not wait for all of its bytes.
struct DiskFile {
  std::FILE* file;
  sf_count_t size;
};

sf_count_t diskLength(void* user) { return static_cast<DiskFile*>(user)->size; }

sf_count_t diskSeek(sf_count_t offset, int whence, void* user) {
  std::FILE* file = static_cast<DiskFile*>(user)->file;
  if (fseeko(file, static_cast<off_t>(offset), whence) != 0) return -1;
  return static_cast<sf_count_t>(ftello(file));
}

sf_count_t diskRead(void* out, sf_count_t count, void* user) {
  if (count <= 0) return 0;
  return static_cast<sf_count_t>(std::fread(out, 1, static_cast<size_t>(count), static_cast<DiskFile*>(user)->file));
}

sf_count_t diskTell(void* user) { return static_cast<sf_count_t>(ftello(static_cast<DiskFile*>(user)->file)); }

sf_count_t diskWrite(const void*, sf_count_t, void*) { return 0; }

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

// Turns stereo floats into the output samples.
void toSamples(const float* stereo, size_t frames, int16_t* out) {
  std::transform(stereo, stereo + frames * kOutputChannels, out, toSample);
}

// The complete decode in one go: for files whose length is not known in advance.
Result decodeComplete(SNDFILE* file, const SF_INFO& info, int outputRate, SampledTune* tune) {
  std::vector<float> stereo;
  if (!decodeStereo(file, info.channels, &stereo)) return kErrFileBad;
  if (info.samplerate != outputRate) {
    std::vector<float> resampled;
    if (!resampleLoop(stereo, info.samplerate, outputRate, &resampled)) return kErrFileBad;
    stereo.swap(resampled);
  }
  const size_t frames = stereo.size() / kOutputChannels;
  tune->allocate(frames);
  toSamples(stereo.data(), frames, tune->frameToWrite(0));
  tune->finish(frames);
  return kOk;
}

// One sampled file being decoded chunk by chunk; owned by the decoder thread once it runs.
// When the rate differs the resampler sees the loop wrapped around, as resampleLoop does:
// the last `pad` frames, the whole file, then the first `pad` frames, and the output of the
// leading pad is dropped.
class ProgressiveDecoder {
 public:
  explicit ProgressiveDecoder(std::FILE* file) : disk{file, 0} {}
  ProgressiveDecoder(const ProgressiveDecoder&) = delete;
  ProgressiveDecoder& operator=(const ProgressiveDecoder&) = delete;
  ~ProgressiveDecoder() {
    if (resampler) src_delete(resampler);
    if (file) sf_close(file);
    if (disk.file) std::fclose(disk.file);
  }

  bool open() {
    if (file) sf_close(file);
    file = nullptr;
    // The size is taken afresh: libsndfile may have left the stream anywhere.
    if (fseeko(disk.file, 0, SEEK_END) != 0) return false;
    disk.size = static_cast<sf_count_t>(ftello(disk.file));
    std::rewind(disk.file);
    info = SF_INFO{};
    file = sf_open_virtual(&io, SFM_READ, &info, &disk);
    return file != nullptr;
  }
  // Plans the decode and allocates `tune`'s buffer; false when the file must be decoded in one go
  // (its length is unknown or not believable).
  bool prepare(int outputRate, SampledTune* tune);
  // Decodes the first chunk at once, so a broken file fails here.
  bool decodeFirstChunk() { return readChunk(&first) > 0 && sf_error(file) == SF_ERR_NO_ERROR; }
  // Without resampling the first chunk is ready at once: a new tune is heard from its first buffer.
  void takeFirstChunk(SampledTune* tune);
  // Decodes the rest into `tune`; runs on the decoder thread.
  void run(SampledTune* tune);

  DiskFile disk;  // owned: closed with the decoder, on the decoder thread once it runs
  SF_VIRTUAL_IO io{diskLength, diskSeek, diskRead, diskWrite, diskTell};
  SNDFILE* file = nullptr;
  SF_INFO info{};

 private:
  sf_count_t readChunk(std::vector<float>* stereo);
  void readTail(const SampledTune& tune);
  void take(const float* stereo, size_t frames, SampledTune* tune);
  bool resample(const std::vector<float>& stereo, bool last, SampledTune* tune);
  size_t frameLimit() const;

  SRC_STATE* resampler = nullptr;
  double ratio = 1.0;
  long pad = 0;
  sf_count_t inputLimit = 0;  // input frames read at most: the header's count and a margin
  sf_count_t inputFrames = 0;
  size_t written = 0;         // output frames in the buffer
  long skipLeft = 0;          // output frames of the leading pad still to drop
  std::vector<float> tail, first, chunk, resampled;
  std::vector<float> raw;
};

bool ProgressiveDecoder::prepare(int outputRate, SampledTune* tune) {
  if (info.frames <= 0 || info.frames > static_cast<sf_count_t>(info.samplerate) * kMaxPlannedSeconds) return false;
  raw.resize(static_cast<size_t>(kReadChunkFrames * info.channels));
  inputLimit = info.frames + info.frames / kFrameMarginDivisor + kReadChunkFrames;
  size_t capacity = static_cast<size_t>(inputLimit);
  if (info.samplerate != outputRate) {
    ratio = static_cast<double>(outputRate) / info.samplerate;
    pad = static_cast<long>(std::min<sf_count_t>(info.frames, kWrapPadFrames));
    int error = 0;
    resampler = src_new(SRC_SINC_MEDIUM_QUALITY, kOutputChannels, &error);
    if (!resampler) return false;
    skipLeft = std::lround(pad * ratio);
    capacity = static_cast<size_t>(std::ceil((inputLimit + pad) * ratio)) + kResampleSlackFrames;
    resampled.resize(static_cast<size_t>(std::ceil(kReadChunkFrames * ratio) + kResampleSlackFrames) * kOutputChannels);
  }
  tune->allocate(capacity);
  return true;
}

// The last `pad` frames, fed to the resampler before the start of the file. The read starts a
// while before them and runs to the real end: seeking into the last page of an Ogg stream
// lands on wrong samples, and a file shorter than its header still gives its own last frames.
// Missing frames (a failed seek) are silence.
void ProgressiveDecoder::readTail(const SampledTune& tune) {
  const sf_count_t from = std::max<sf_count_t>(0, info.frames - pad - info.samplerate * kTailLeadSeconds);
  const size_t keep = static_cast<size_t>(pad) * kOutputChannels;
  std::vector<float> block;
  if (sf_seek(file, from, SEEK_SET) == from) {
    inputFrames = from;
    while (!tune.cancelled() && readChunk(&block) > 0) {
      tail.insert(tail.end(), block.begin(), block.end());
      if (tail.size() > keep) tail.erase(tail.begin(), tail.end() - static_cast<std::ptrdiff_t>(keep));
    }
  }
  tail.insert(tail.begin(), keep - tail.size(), 0.0f);
  inputFrames = 0;
}

// Reads the next chunk as stereo (mono doubled, extra channels dropped); stops at the input limit.
sf_count_t ProgressiveDecoder::readChunk(std::vector<float>* stereo) {
  stereo->clear();
  const sf_count_t want = std::min(kReadChunkFrames, inputLimit - inputFrames);
  if (want <= 0) return 0;
  const sf_count_t got = sf_readf_float(file, raw.data(), want);
  if (got <= 0) return 0;
  const int channels = info.channels;
  stereo->resize(static_cast<size_t>(got) * kOutputChannels);
  for (sf_count_t f = 0; f < got; ++f) {
    const float* frame = &raw[static_cast<size_t>(f * channels)];
    (*stereo)[static_cast<size_t>(f) * 2] = frame[0];
    (*stereo)[static_cast<size_t>(f) * 2 + 1] = channels > 1 ? frame[1] : frame[0];
  }
  inputFrames += got;
  return got;
}

// Appends output frames to the buffer, dropping the leading pad's and whatever would not fit.
void ProgressiveDecoder::take(const float* stereo, size_t frames, SampledTune* tune) {
  const size_t skip = std::min(frames, static_cast<size_t>(skipLeft));
  skipLeft -= static_cast<long>(skip);
  const size_t n = std::min(frames - skip, tune->capacityFrames() - written);
  toSamples(stereo + skip * kOutputChannels, n, tune->frameToWrite(written));
  written += n;
}

bool ProgressiveDecoder::resample(const std::vector<float>& stereo, bool last, SampledTune* tune) {
  SRC_DATA data{};
  data.data_in = stereo.data();
  data.input_frames = static_cast<long>(stereo.size() / kOutputChannels);
  data.src_ratio = ratio;
  data.end_of_input = last ? 1 : 0;
  for (;;) {
    data.data_out = resampled.data();
    data.output_frames = static_cast<long>(resampled.size() / kOutputChannels);
    if (src_process(resampler, &data) != 0) return false;
    take(resampled.data(), static_cast<size_t>(data.output_frames_gen), tune);
    data.data_in += data.input_frames_used * kOutputChannels;
    data.input_frames -= data.input_frames_used;
    const bool stalled = data.input_frames_used == 0 && data.output_frames_gen == 0;
    if (stalled || (data.input_frames == 0 && !last)) return true;
  }
}

// Output frames that surely belong to the tune: the resampler's tail output may not.
size_t ProgressiveDecoder::frameLimit() const {
  if (!resampler) return written;
  return std::min(written, static_cast<size_t>(std::lround(static_cast<double>(inputFrames) * ratio)));
}

void ProgressiveDecoder::takeFirstChunk(SampledTune* tune) {
  if (resampler) return;
  take(first.data(), first.size() / kOutputChannels, tune);
  tune->publish(frameLimit());
}

void ProgressiveDecoder::run(SampledTune* tune) {
  bool ok = true;
  std::vector<float> head;
  if (resampler) {
    // The tail comes first; then the file is read again from its start.
    readTail(*tune);
    ok = open() && readChunk(&chunk) > 0;
    const size_t headFrames = std::min(static_cast<size_t>(pad), chunk.size() / kOutputChannels);
    head.assign(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(headFrames * kOutputChannels));
    ok = ok && resample(tail, false, tune);
  } else {
    readChunk(&chunk);
  }
  while (ok && !tune->cancelled() && !chunk.empty()) {
    if (resampler) {
      ok = resample(chunk, false, tune);
    } else {
      take(chunk.data(), chunk.size() / kOutputChannels, tune);
    }
    tune->publish(frameLimit());
    readChunk(&chunk);
  }
  if (ok && resampler && !tune->cancelled()) resample(head, true, tune);
  tune->finish(frameLimit());
}

// Sampled formats through libsndfile. kErrFormat when libsndfile does not know the file.
Result loadSampled(std::FILE* opened, int outputRate, Decode decode, TuneData* tune) {
  auto decoder = std::make_unique<ProgressiveDecoder>(opened);
  if (!decoder->open()) return kErrFormat;
  if (decoder->info.channels <= 0 || decoder->info.samplerate <= 0) return kErrFileBad;
  auto sampled = std::make_unique<SampledTune>();
  if (decode == Decode::kComplete || !decoder->prepare(outputRate, sampled.get())) {
    if (!decoder->open()) return kErrFileBad;
    const Result result = decodeComplete(decoder->file, decoder->info, outputRate, sampled.get());
    if (result != kOk) return result;
  } else {
    if (!decoder->decodeFirstChunk()) return kErrFileBad;
    decoder->takeFirstChunk(sampled.get());
    SampledTune* target = sampled.get();
    try {
      sampled->decoder = std::thread([target, owned = std::move(decoder)] { owned->run(target); });
    } catch (const std::system_error&) {
      return kErrMemory;
    }
  }
  tune->isModule = false;
  tune->sampled = std::move(sampled);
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

void SampledTune::publish(size_t count) {
  {
    std::lock_guard<std::mutex> guard(progressLock);
    ready.store(count, std::memory_order_release);
  }
  progress.notify_all();
}

void SampledTune::finish(size_t count) {
  {
    std::lock_guard<std::mutex> guard(progressLock);
    ready.store(count, std::memory_order_release);
    length.store(count, std::memory_order_relaxed);
    done.store(true, std::memory_order_release);
  }
  progress.notify_all();
}

void SampledTune::waitFor(size_t frames) {
  std::unique_lock<std::mutex> guard(progressLock);
  progress.wait(guard, [&] { return decoded() || readyFrames() >= frames; });
}

void SampledTune::stopDecoding() {
  cancel.store(true, std::memory_order_relaxed);
  if (decoder.joinable()) decoder.join();
}

bool readFileBytes(const std::string& path, std::vector<char>* bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  // One allocation of the file's size and one read: tunes run to megabytes.
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  std::rewind(file);
  if (size > 0) bytes->reserve(bytes->size() + static_cast<size_t>(size));
  char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes->insert(bytes->end(), buffer, buffer + got);
  const bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

Result loadTune(const std::string& path, int outputRate, TuneData* tune, Decode decode) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return kErrFileNotFound;
  const Result sampled = loadSampled(file, outputRate, decode, tune);
  if (sampled != kErrFormat) return sampled;
  // Not a sampled format: a module, read whole (modules are small).
  std::vector<char> bytes;
  if (!readFileBytes(path, &bytes)) return kErrFileNotFound;
  if (bytes.empty()) return kErrFormat;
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
