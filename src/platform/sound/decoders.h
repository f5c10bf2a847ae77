#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound/sound_system.h"

struct openmpt_module;

namespace sound {

// Sampled audio at the output rate, interleaved stereo. A long tune is decoded on a thread of
// its own into a buffer allocated once at its full size, so opening it costs only its first
// chunk; the mixer plays whatever part is ready.
//
// Threads: the decoder thread writes frames from `readyFrames()` on, then publishes the new count
// (release); readers load the count (acquire) and read only frames below it. The buffer never
// moves while the thread runs; the destructor stops and joins the thread before freeing it.
class SampledTune {
 public:
  SampledTune() = default;
  SampledTune(const SampledTune&) = delete;
  SampledTune& operator=(const SampledTune&) = delete;
  ~SampledTune() { stopDecoding(); }

  // Frames that may be played now.
  size_t readyFrames() const { return ready.load(std::memory_order_acquire); }
  // True once decoding has ended; then finalFrames() is the tune's length.
  bool decoded() const { return done.load(std::memory_order_acquire); }
  size_t finalFrames() const { return length.load(std::memory_order_relaxed); }
  const int16_t* frame(size_t index) const { return pcm.get() + index * kOutputChannels; }
  // Blocks until `frames` frames are ready or decoding has ended. Never called by the audio callback.
  void waitFor(size_t frames);
  // Asks the decoder to stop after its current chunk and joins it. Idempotent.
  void stopDecoding();

  // For the decoder: the buffer, allocated once before the thread starts. It is left
  // uninitialised, so its pages are first touched by the decoder thread, not by the caller.
  void allocate(size_t frames) {
    pcm.reset(new int16_t[frames * kOutputChannels]);
    capacity = frames;
  }
  int16_t* frameToWrite(size_t index) { return pcm.get() + index * kOutputChannels; }
  size_t capacityFrames() const { return capacity; }
  // Publishes frames [readyFrames(), count) as written.
  void publish(size_t count);
  // Ends decoding with the tune `count` frames long.
  void finish(size_t count);
  bool cancelled() const { return cancel.load(std::memory_order_relaxed); }
  std::thread decoder;

 private:
  std::unique_ptr<int16_t[]> pcm;
  size_t capacity = 0;
  std::atomic<size_t> ready{0};
  std::atomic<size_t> length{0};
  std::atomic<bool> done{false};
  std::atomic<bool> cancel{false};
  std::mutex progressLock;
  std::condition_variable progress;
};

// A tune ready to play: sampled audio (see SampledTune), or a tracker module kept as its file
// bytes (each playback gets its own module instance).
struct TuneData {
  bool isModule = false;
  std::unique_ptr<SampledTune> sampled;
  std::vector<char> moduleBytes;
};

// How sampled files are decoded: the first chunk at once and the rest on a thread, or all at once.
enum class Decode { kProgressive, kComplete };

// Reads `path` and opens it: libsndfile first, then libopenmpt.
Result loadTune(const std::string& path, int outputRate, TuneData* tune, Decode decode = Decode::kProgressive);
// A new module instance of `tune` that loops for ever; null when it cannot be made.
openmpt_module* openModule(const TuneData& tune);
// Whole file bytes; false when the file cannot be read.
bool readFileBytes(const std::string& path, std::vector<char>* bytes);
// Waits until every sampled tune of `system` is decoded completely (offline rendering).
void waitForDecoders(System* system);

}  // namespace sound
