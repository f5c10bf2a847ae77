/*
 * Renders a tune through a system opened without a device, pulling its output with System::mix,
 * for tests and for measuring mixer cost. OfflinePlayer builds the system, loads the tune and
 * starts it on one channel; both functions then call mix repeatedly in fixed-size passes. Because
 * no device is open, mix waits for any decoder that is behind, so the frames produced do not
 * depend on timing.
 */
#include <algorithm>
#include <chrono>

#include "platform/sound/decoders.h"
#include "platform/sound/sound_system.h"

namespace sound {
namespace {

// A system without a device playing one tune; released with the object.
struct OfflinePlayer {
  // Runs even when open failed partway, so a system that was created is always released; releasing
  // it also frees the sound and channel that open did not keep.
  ~OfflinePlayer() {
    if (system) system->release();
  }
  // Each step runs only if every earlier one returned kOk, and the first failing code is returned.
  Result open(const std::string& path) {
    Result result = System_Create(&system);
    if (result == kOk) result = system->init(1, kInitNoDevice, nullptr);
    Sound* sound = nullptr;
    if (result == kOk) result = system->createSound(path.c_str(), kLoopNormal, nullptr, &sound);
    Channel* channel = nullptr;
    if (result == kOk) result = system->playSound(kChannelFree, sound, false, &channel);
    return result;
  }
  System* system = nullptr;
};

}  // namespace

Result renderTune(const std::string& path, int frames, std::vector<int16_t>* out) {
  if (!out || frames < 0) return kErrInvalidParam;
  OfflinePlayer player;
  const Result result = player.open(path);
  if (result != kOk) return result;
  // Zeroed first and then overwritten pass by pass; with zero frames the vector ends up empty and
  // kOk is returned.
  out->assign(static_cast<size_t>(frames) * kOutputChannels, 0);
  for (int done = 0; done < frames; done += kBufferFrames) {
    // For example 2500 frames are mixed as 1024, 1024 and 452.
    const int n = std::min(kBufferFrames, frames - done);
    player.system->mix(out->data() + static_cast<size_t>(done) * kOutputChannels, n);
  }
  return kOk;
}

double renderCpuRatio(const std::string& path, double seconds) {
  OfflinePlayer player;
  if (seconds <= 0 || player.open(path) != kOk) return -1.0;
  std::vector<int16_t> buffer(static_cast<size_t>(kBufferFrames) * kOutputChannels);
  const long total = static_cast<long>(seconds * kOutputRate);
  // The cost measured is the mixer's: decoding runs on its own thread and is done first.
  waitForDecoders(player.system);
  const auto start = std::chrono::steady_clock::now();
  // Only whole buffers are mixed, so up to kBufferFrames - 1 extra frames are timed; one second at
  // 48000 Hz runs 47 passes, 48128 frames.
  for (long done = 0; done < total; done += kBufferFrames) player.system->mix(buffer.data(), kBufferFrames);
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  // A ratio below 1 means mixing ran faster than real time.
  return spent.count() / seconds;
}

}  // namespace sound
