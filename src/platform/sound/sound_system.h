#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The viewer's sound engine: a small system of sounds and channels over SDL audio output,
// libopenmpt for tracker modules and libsndfile for sampled formats.
//
// Threads: every call comes from one thread (the main thread); the mixing runs in SDL's audio
// callback. Calls only swap pointers or flags under the audio lock; loading, decoding and
// freeing happen outside it, so the callback never waits long and never allocates. A sampled
// tune decodes on a thread of its own after its first chunk; the callback plays what is ready
// (silence where the decoder is behind) and releasing the sound stops and joins that thread.
namespace sound {

using Result = int;
enum : Result {
  kOk = 0,
  kErrInvalidParam,    // a null or otherwise unusable argument
  kErrFileNotFound,    // the file cannot be opened
  kErrFormat,          // neither decoder recognises the file
  kErrFileBad,         // recognised but broken (no channels, no frames, decode failure)
  kErrOutputInit,      // the audio device cannot be opened
  kErrInvalidHandle,   // a released sound or a channel that no longer plays
  kErrMemory,
  kErrUninitialized,   // the system has not been initialised
  kErrInitialized,     // init called twice
  kErrChannelAlloc,    // every channel is busy
  kResultCount
};

// Mode bits accepted by createSound (others are ignored).
enum : unsigned { kLoopNormal = 0x2, kHardware = 0x20, kAccurateTime = 0x4000 };
// Init flags: kInitNoDevice opens no audio device; the caller pulls the output with mix().
enum : unsigned { kInitNormal = 0, kInitNoDevice = 0x10000 };
constexpr int kChannelFree = -1;
constexpr int kChannelReuse = -2;

// The output format: stereo, signed 16 bit, interleaved.
constexpr int kOutputRate = 48000;
constexpr int kOutputChannels = 2;
// Frames per device buffer: about 21 ms, so pause, stop and a new tune are heard at once.
constexpr int kBufferFrames = 1024;

// The error text of a result code; "Unknown error." for codes it does not know.
const char* errorString(Result result);

class Sound;
class Channel;
class System;

Result System_Create(System** system);

class System {
 public:
  virtual ~System() = default;
  // Opens the audio device (48000 Hz, stereo, 16 bit) with `maxChannels` channels;
  // with kInitNoDevice no device is opened and mix() gives the output.
  virtual Result init(int maxChannels, unsigned flags, void* extraDriverData) = 0;
  // Opens and decodes enough of `path` to play it; a looping sound with kLoopNormal. Returns
  // within milliseconds for any length: the rest of a sampled tune decodes in the background.
  virtual Result createSound(const char* path, unsigned mode, void* extraInfo, Sound** sound) = 0;
  // Plays `sound` on a free channel, or with kChannelReuse on `*channel` (its sound stops).
  virtual Result playSound(int channelIndex, Sound* sound, bool paused, Channel** channel) = 0;
  // Closes the device and frees everything, the system object included.
  virtual Result release() = 0;
  // Mixes `frames` stereo frames into `out` without a device (tests and benchmarks); waits for
  // decoders that are behind, so the output does not depend on timing.
  virtual void mix(int16_t* out, int frames) = 0;
  virtual int sampleRate() const = 0;
};

class Sound {
 public:
  virtual ~Sound() = default;
  // Ends its playback on every channel and frees it.
  virtual Result release() = 0;
};

class Channel {
 public:
  virtual ~Channel() = default;
  virtual Result getPaused(bool* paused) = 0;
  virtual Result setPaused(bool paused) = 0;
  virtual Result isPlaying(bool* playing) = 0;
};

// Renders `frames` stereo frames of the tune at `path` without a device into `out`.
Result renderTune(const std::string& path, int frames, std::vector<int16_t>* out);
// Time spent mixing `seconds` of the tune at `path` divided by `seconds`; negative on failure.
double renderCpuRatio(const std::string& path, double seconds);

}  // namespace sound
