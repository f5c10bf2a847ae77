/*
 * Implements the sound system as a set of channels, each holding at most one Voice, and a list of
 * loaded sounds that voices point into. playSound prepares a Voice outside the audio lock and
 * swaps it into a channel under it; mixLocked, called from SDL's callback or from mix(), renders
 * every unpaused voice into a scratch buffer, sums them in 32 bits and clamps to 16 bits.
 * releaseSound and shutDown detach voices before freeing the sounds they point at. The audio lock
 * is SDL's when a device is open and a mutex otherwise.
 */
#include "platform/sound/sound_system.h"

#include <SDL/SDL.h>
#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/sound/decoders.h"

namespace sound {
namespace {

constexpr const char* kUnknownError = "Unknown error.";
// errorString indexes this table with the result code, so its entries must stay in the order of
// the result enum.
constexpr const char* kErrorTexts[kResultCount] = {
    "No error.",
    "A parameter was missing or out of range.",
    "The file could not be found or opened.",
    "The file is in no format the sound engine can play.",
    "The file is damaged and cannot be played.",
    "The audio output device could not be opened.",
    "The sound or channel is no longer valid.",
    "Out of memory.",
    "The sound system was used before it was initialised.",
    "The sound system is already initialised.",
    "Every channel is busy.",
};

// Frames mixed per pass of the mixer; its buffers are allocated once at init.
constexpr int kMixChunkFrames = 4096;

class SystemImpl;

// Owns the loaded tune; releasing it goes through the system so that voices playing it are removed
// first.
class SoundImpl : public Sound {
 public:
  explicit SoundImpl(SystemImpl& system) : system(system) {}
  Result release() override;

  SystemImpl& system;
  TuneData tune;
};

// One playback of a sound: its own module instance or its own read position.
struct Voice {
  // `sound` is not owned; the module, when there is one, belongs to this voice alone and is
  // destroyed with it.
  explicit Voice(SoundImpl* sound) : sound(sound) {}
  ~Voice() {
    if (module) openmpt_module_destroy(module);
  }
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  // Writes `frames` stereo frames to `out`; runs in the audio callback, so it never allocates
  // and never waits unless `waitForDecoder` (mixing without a device, where nobody listens).
  void render(int16_t* out, int frames, int rate, bool waitForDecoder) {
    // Frames the module does not deliver are filled with silence so the whole buffer is always
    // written.
    if (module) {
      const size_t got = openmpt_module_read_interleaved_stereo(module, rate, static_cast<size_t>(frames), out);
      std::fill(out + got * kOutputChannels, out + static_cast<size_t>(frames) * kOutputChannels, int16_t{0});
      return;
    }
    SampledTune& tune = *sound->tune.sampled;
    size_t done = 0;
    while (done < static_cast<size_t>(frames)) {
      const size_t wanted = static_cast<size_t>(frames) - done;
      // Reading `decoded()` before the count means that once decoding has ended the final length
      // is used, which is where playback wraps.
      const bool complete = tune.decoded();
      const size_t ready = complete ? tune.finalFrames() : tune.readyFrames();
      // For a 1000-frame tune, a position of 1000 returns to 0 here; the `ready > 0` test keeps an
      // empty tune out of the wrap and sends it to the silence branch.
      if (complete && ready > 0 && position >= ready) position = 0;  // the loop point
      if (position < ready) {
        // For example, with 4096 frames wanted, 3000 ready and position 2000, 1000 frames are
        // copied and the loop goes round for the rest.
        const size_t n = std::min(wanted, ready - position);
        std::copy_n(tune.frame(position), n * kOutputChannels, out + done * kOutputChannels);
        done += n;
        position += n;
      } else if (waitForDecoder && !complete) {
        // After the wait the loop reads the counts again, so it either copies the newly ready
        // frames or wraps if decoding ended.
        tune.waitFor(position + wanted);
      } else {
        // The decoder is behind (or the tune is empty): silence, and the position waits for it.
        std::fill_n(out + done * kOutputChannels, wanted * kOutputChannels, int16_t{0});
        // The position is not moved, so the frames skipped now are still played later, once they
        // are ready.
        done += wanted;
      }
    }
  }

  SoundImpl* sound;
  openmpt_module* module = nullptr;
  size_t position = 0;
};

// A channel counts as playing while it holds a voice; in this code a voice leaves its channel only
// when playSound replaces it, its sound is released or the system shuts down.
class ChannelImpl : public Channel {
 public:
  explicit ChannelImpl(SystemImpl& system) : system(system) {}
  Result getPaused(bool* paused) override;
  Result setPaused(bool paused) override;
  Result isPlaying(bool* playing) override;

  SystemImpl& system;
  // Both only change under the audio lock; the callback reads them under it.
  std::unique_ptr<Voice> voice;
  bool paused = false;
};

class SystemImpl : public System {
 public:
  ~SystemImpl() override { shutDown(); }

  Result init(int maxChannels, unsigned flags, void* extraDriverData) override;
  Result createSound(const char* path, unsigned mode, void* extraInfo, Sound** sound) override;
  Result playSound(int channelIndex, Sound* sound, bool paused, Channel** channel) override;
  // Deletes the object, whose destructor shuts everything down; the pointer must not be used
  // afterwards.
  Result release() override {
    delete this;
    return kOk;
  }
  // Does nothing before init; the mixer waits for decoders only when no device is open.
  void mix(int16_t* out, int frames) override {
    if (!initialised || !out || frames <= 0) return;
    lock();
    mixLocked(out, frames, !deviceOpen);
    unlock();
  }
  int sampleRate() const override { return kOutputRate; }

  Result releaseSound(SoundImpl* sound);
  void waitForDecoders() {
    for (const auto& s : sounds) {
      // SIZE_MAX frames are never ready, so each wait returns only once that tune's decoding has
      // ended; this runs without the audio lock.
      if (s->tune.sampled) s->tune.sampled->waitFor(SIZE_MAX);
    }
  }

  // The audio lock: SDL's own when a device runs its callback, a mutex of ours without one.
  void lock() {
    if (deviceOpen) {
      SDL_LockAudio();
    } else {
      noDeviceLock.lock();
    }
  }
  void unlock() {
    if (deviceOpen) {
      SDL_UnlockAudio();
    } else {
      noDeviceLock.unlock();
    }
  }

 private:
  // SDL calls this with its audio lock held, so the locked mixer runs directly; the length is in
  // bytes, four per stereo frame, so 4096 bytes give 1024 frames.
  static void audioCallback(void* user, Uint8* stream, int length) {
    auto* system = static_cast<SystemImpl*>(user);
    system->mixLocked(reinterpret_cast<int16_t*>(stream),
                      length / static_cast<int>(sizeof(int16_t) * kOutputChannels), false);
  }
  // Without a device nobody listens in real time: the mixer may wait for decoders then.
  void mixLocked(int16_t* out, int frames, bool waitForDecoder);
  bool openDevice();
  void shutDown();
  // Both checks scan the lists to confirm a handle belongs to this system before it is cast to its
  // implementation type.
  bool owns(const Channel* channel) const;
  bool owns(const Sound* sound) const;
  // Returns the lowest-index channel without a voice, or null when every channel holds one.
  ChannelImpl* freeChannel() const;

  bool initialised = false;
  bool deviceOpen = false;
  std::mutex noDeviceLock;
  std::vector<std::unique_ptr<ChannelImpl>> channels;
  std::vector<std::unique_ptr<SoundImpl>> sounds;
  // Sized at init for kMixChunkFrames frames; 32-bit sums let several voices add up before the
  // clamp.
  std::vector<int32_t> accumulator;
  std::vector<int16_t> voiceBuffer;
};

Result SoundImpl::release() { return system.releaseSound(this); }

Result ChannelImpl::getPaused(bool* result) {
  if (!result) return kErrInvalidParam;
  system.lock();
  const bool active = voice != nullptr;
  // `*result` is written only while the channel holds a voice.
  if (active) *result = paused;
  system.unlock();
  return active ? kOk : kErrInvalidHandle;
}

Result ChannelImpl::setPaused(bool value) {
  system.lock();
  const bool active = voice != nullptr;
  if (active) paused = value;
  system.unlock();
  return active ? kOk : kErrInvalidHandle;
}

Result ChannelImpl::isPlaying(bool* result) {
  if (!result) return kErrInvalidParam;
  system.lock();
  *result = voice != nullptr;
  system.unlock();
  return kOk;
}

Result SystemImpl::init(int maxChannels, unsigned flags, void*) {
  if (initialised) return kErrInitialized;
  if (maxChannels <= 0) return kErrInvalidParam;
  // Buffers and channels are ready before the device opens, because the callback can run as soon
  // as output is unpaused.
  accumulator.assign(static_cast<size_t>(kMixChunkFrames * kOutputChannels), 0);
  voiceBuffer.assign(static_cast<size_t>(kMixChunkFrames * kOutputChannels), 0);
  for (int i = 0; i < maxChannels; ++i) channels.push_back(std::make_unique<ChannelImpl>(*this));
  if (!(flags & kInitNoDevice) && !openDevice()) {
    // On device failure the system stays uninitialised, so init may be called again.
    channels.clear();
    return kErrOutputInit;
  }
  initialised = true;
  return kOk;
}

bool SystemImpl::openDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = kOutputRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kOutputChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = audioCallback;
  wanted.userdata = this;
  // Passing no "obtained" format makes SDL convert to whatever the device needs, so the mixer keeps one format.
  if (SDL_OpenAudio(&wanted, nullptr) != 0) {
    // Balances the SDL_InitSubSystem above when the device cannot be opened.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  deviceOpen = true;
  // Unpausing starts the callback; from here on channels must change only under the audio lock.
  SDL_PauseAudio(0);
  return true;
}

void SystemImpl::shutDown() {
  if (deviceOpen) {
    // The device is closed first so the callback has stopped before channels and sounds are freed.
    SDL_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
  }
  // Channels go before sounds because their voices point at the sounds; freeing each sound's tune
  // stops its decoder thread.
  channels.clear();
  sounds.clear();
  initialised = false;
}

Result SystemImpl::createSound(const char* path, unsigned, void*, Sound** sound) {
  if (!sound) return kErrInvalidParam;
  *sound = nullptr;
  if (!initialised) return kErrUninitialized;
  if (!path) return kErrInvalidParam;
  auto created = std::make_unique<SoundImpl>(*this);
  // `mode` and `extraInfo` are not read; every sound is decoded with the default progressive mode.
  const Result result = loadTune(path, kOutputRate, &created->tune);
  // On failure the new sound is destroyed here and `*sound` stays null.
  if (result != kOk) return result;
  *sound = created.get();
  sounds.push_back(std::move(created));
  return kOk;
}

Result SystemImpl::playSound(int channelIndex, Sound* sound, bool paused, Channel** channel) {
  if (!initialised) return kErrUninitialized;
  if (!sound || !owns(sound)) return kErrInvalidHandle;
  ChannelImpl* target = nullptr;
  // kChannelReuse uses `*channel` only when it is a channel of this system; otherwise it falls
  // back to a free channel, like kChannelFree.
  if (channelIndex == kChannelReuse && channel && *channel && owns(*channel)) {
    target = static_cast<ChannelImpl*>(*channel);
  } else if (channelIndex == kChannelReuse || channelIndex == kChannelFree) {
    target = freeChannel();
  } else if (channelIndex >= 0 && channelIndex < static_cast<int>(channels.size())) {
    // An explicit index replaces whatever that channel was playing.
    target = channels[static_cast<size_t>(channelIndex)].get();
  } else {
    return kErrInvalidParam;
  }
  if (!target) return kErrChannelAlloc;

  // Everything that allocates happens here, before the lock.
  auto voice = std::make_unique<Voice>(static_cast<SoundImpl*>(sound));
  if (voice->sound->tune.isModule) {
    voice->module = openModule(voice->sound->tune);
    // The voice is freed on return and the channel keeps its current voice.
    if (!voice->module) return kErrFileBad;
  }
  lock();
  // Swapping under the lock is the only step the callback can see, so it sees either the old voice
  // or the complete new one.
  target->voice.swap(voice);
  target->paused = paused;
  unlock();
  // `voice` now holds the previous tune of the channel, freed outside the lock.
  if (channel) *channel = target;
  return kOk;
}

// Returns kOk even for a sound not in the list.
Result SystemImpl::releaseSound(SoundImpl* sound) {
  std::vector<std::unique_ptr<Voice>> ended;
  lock();
  for (auto& channel : channels) {
    // Voices are moved out under the lock and destroyed after it, so module teardown never runs
    // while the callback is blocked.
    if (channel->voice && channel->voice->sound == sound) ended.push_back(std::move(channel->voice));
  }
  unlock();
  ended.clear();
  // The sound is freed only after every voice pointing at it has gone.
  sounds.erase(std::remove_if(sounds.begin(), sounds.end(),
                              [sound](const std::unique_ptr<SoundImpl>& s) { return s.get() == sound; }),
               sounds.end());
  return kOk;
}

void SystemImpl::mixLocked(int16_t* out, int frames, bool waitForDecoder) {
  while (frames > 0) {
    // Works in chunks that fit the fixed buffers: 10000 frames are mixed as 4096, 4096 and 1808.
    const int n = std::min(frames, kMixChunkFrames);
    const size_t samples = static_cast<size_t>(n) * kOutputChannels;
    std::fill_n(accumulator.begin(), samples, 0);
    for (auto& channel : channels) {
      // A paused voice is not rendered, so its position stays where it was.
      if (!channel->voice || channel->paused) continue;
      channel->voice->render(voiceBuffer.data(), n, kOutputRate, waitForDecoder);
      for (size_t i = 0; i < samples; ++i) accumulator[i] += voiceBuffer[i];
    }
    // Clamping keeps a loud sum from wrapping: two voices at 30000 give 32767, not a negative
    // sample.
    for (size_t i = 0; i < samples; ++i) out[i] = static_cast<int16_t>(std::clamp(accumulator[i], -32768, 32767));
    out += samples;
    frames -= n;
  }
}

bool SystemImpl::owns(const Channel* channel) const {
  return std::any_of(channels.begin(), channels.end(),
                     [channel](const std::unique_ptr<ChannelImpl>& c) { return c.get() == channel; });
}

bool SystemImpl::owns(const Sound* sound) const {
  return std::any_of(sounds.begin(), sounds.end(),
                     [sound](const std::unique_ptr<SoundImpl>& s) { return s.get() == sound; });
}

ChannelImpl* SystemImpl::freeChannel() const {
  for (const auto& channel : channels) {
    if (!channel->voice) return channel.get();
  }
  return nullptr;
}

}  // namespace

void waitForDecoders(System* system) {
  // The cast requires a system made by System_Create.
  if (system) static_cast<SystemImpl*>(system)->waitForDecoders();
}

const char* errorString(Result result) {
  // Negative codes and codes from kResultCount up share the unknown text.
  if (result < 0 || result >= kResultCount) return kUnknownError;
  return kErrorTexts[result];
}

Result System_Create(System** system) {
  if (!system) return kErrInvalidParam;
  *system = new SystemImpl();
  return kOk;
}

}  // namespace sound
