// The sound engine: mixing pulled from the mixer, the SDL dummy and disk drivers, bad files.
#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gen/mod_writer.h"
#include "platform/sound/decoders.h"
#include "platform/sound/sound_system.h"

namespace {

// Pi to double precision, used to build the sine, wobble and fade test signals.
constexpr double kPi = 3.14159265358979323846;
// Every mixed buffer is produced at this rate, so the tests convert seconds to frames with it;
// stereo output has twice as many samples.
constexpr int kRate = sound::kOutputRate;

// Joins the process id into the name so that test runs in parallel processes write different
// files, in TMPDIR when it is set and /tmp otherwise.
std::string tempPath(const std::string& name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/zor_sound_" + std::to_string(getpid()) + "_" + name;
}

// A 16-bit WAV of `frames` frames whose sample k of channel c is `wave(k, c)` (-1..1).
template <typename Wave>
std::string writeWav(const std::string& name, int rate, int channels, int frames, Wave wave) {
  // Samples are interleaved frame by frame, channel 0 first, each scaled by 32767 and rounded, so
  // a wave value of 0.125 is stored as 4096.
  const std::string path = tempPath(name);
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  EXPECT_NE(file, nullptr) << path;
  std::vector<short> data;
  for (int k = 0; k < frames; ++k) {
    for (int c = 0; c < channels; ++c) data.push_back(static_cast<short>(std::lround(wave(k, c) * 32767.0)));
  }
  sf_writef_short(file, data.data(), frames);
  sf_close(file);
  return path;
}

// Stereo at `rate`, with the same value on both channels because the lambda ignores the channel.
std::string writeSine(const std::string& name, double hz, int frames, double level = 0.5, int rate = kRate) {
  return writeWav(name, rate, 2, frames, [=](int k, int) { return level * std::sin(2 * kPi * hz * k / rate); });
}

// A failed write is recorded as a test failure, but the path is still returned so the caller goes
// on.
std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = tempPath(name);
  EXPECT_TRUE(gen::writeBytes(path, bytes));
  return path;
}

// A one-pattern module at speed 1 (64 rows = 1.28 s) with a looped square note on row 0.
std::vector<uint8_t> smallModule() {
  gen::ModSong song;
  song.title = "fixture";
  gen::ModSample square{"square", std::vector<int8_t>(64), 64, 0, 64};
  // A square wave with a 32-sample period: 16 samples at +100, then 16 at -100.
  for (size_t i = 0; i < square.data.size(); ++i) square.data[i] = (i % 32) < 16 ? 100 : -100;
  song.samples.push_back(square);
  song.patterns.resize(1);
  song.patterns[0].rows[0][0] = {12, 1, 0xF, 1};
  // The song order holds the one pattern once, so the whole song is that pattern's 64 rows.
  song.order = {0};
  return gen::modFileBytes(song);
}

// Root mean square of pcm[from, to). Indices past the end of pcm add nothing, but the sum is still
// divided by to - from. An empty or reversed range gives 0. A sine of level 0.5 gives about 0.5 ×
// 32767 / √2 ≈ 11585, well above the 5000 thresholds the tests use.
double rms(const std::vector<int16_t>& pcm, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to && i < pcm.size(); ++i) sum += static_cast<double>(pcm[i]) * pcm[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

// A system without a device: the test pulls the output with mix().
class Mixer : public ::testing::Test {
 protected:
  // kInitNoDevice opens no audio output, so nothing is mixed until pull() calls mix() from the
  // test thread.
  void SetUp() override {
    ASSERT_EQ(sound::System_Create(&system), sound::kOk);
    ASSERT_EQ(system->init(8, sound::kInitNoDevice, nullptr), sound::kOk);
  }
  void TearDown() override { system->release(); }

  // Every tune is created with kLoopNormal, which is why the tests below expect output to carry on
  // past the end of the file. If creation fails, the failure is recorded and null is returned.
  sound::Sound* load(const std::string& path) {
    sound::Sound* s = nullptr;
    EXPECT_EQ(system->createSound(path.c_str(), sound::kLoopNormal, nullptr, &s), sound::kOk) << path;
    return s;
  }
  std::vector<int16_t> pull(double seconds) {
    // Interleaved stereo, so the buffer holds seconds × kRate frames × 2 samples.
    std::vector<int16_t> out(static_cast<size_t>(seconds * kRate) * 2);
    for (size_t done = 0; done < out.size(); done += sound::kBufferFrames * 2) {
      // Each mix() call gets at most kBufferFrames frames. The last call gets only the frames
      // left, so the buffer is filled exactly and mix never writes past its end.
      const size_t frames = std::min<size_t>(sound::kBufferFrames, (out.size() - done) / 2);
      system->mix(out.data() + done, static_cast<int>(frames));
    }
    return out;
  }

  sound::System* system = nullptr;
  // Filled in by playSound. Tests pass it back with kChannelReuse and expect the same channel to
  // be returned.
  sound::Channel* channel = nullptr;
};

// The codes 0 to kResultCount - 1 must each have a non-empty text of their own. The codes -1,
// kResultCount and 9999 all fall back to the one unknown-error text.
TEST(SoundErrors, EveryCodeHasItsOwnTextAndUnknownCodesShareOne) {
  std::vector<std::string> seen;
  for (int code = 0; code < sound::kResultCount; ++code) {
    const std::string text = sound::errorString(code);
    EXPECT_FALSE(text.empty()) << code;
    EXPECT_NE(text, "Unknown error.") << code;
    for (const std::string& other : seen) EXPECT_NE(text, other) << code;
    seen.push_back(text);
  }
  for (int code : {-1, static_cast<int>(sound::kResultCount), 9999}) EXPECT_STREQ(sound::errorString(code), "Unknown error.");
}

TEST_F(Mixer, SampledTuneLoopsPastItsEnd) {
  // 0.1 s of tone played for 1 s: every 50 ms window sounds.
  channel = nullptr;
  // The 0.1 s tune has kRate/10 frames and loops because load() uses kLoopNormal.
  ASSERT_EQ(system->playSound(sound::kChannelReuse, load(writeSine("short.wav", 440, kRate / 10)), false, &channel),
            sound::kOk);
  const std::vector<int16_t> out = pull(1.0);
  // A window is 50 ms of stereo samples, so one second gives 20 windows. Any window that falls
  // mostly in silence would drop below the threshold.
  const size_t window = kRate / 20 * 2;
  for (size_t from = 0; from + window <= out.size(); from += window) EXPECT_GT(rms(out, from, from + window), 5000) << from;
}

TEST_F(Mixer, ModuleLoopsForEver) {
  // The module lasts 1.28 s; the third and fourth seconds still sound.
  ASSERT_EQ(system->playSound(sound::kChannelFree, load(writeFile("loop.mod", smallModule())), false, &channel),
            sound::kOk);
  // Four seconds cover the 1.28 s module about three times, so seconds 2 and 3 can only sound if
  // the module restarts.
  const std::vector<int16_t> out = pull(4.0);
  for (int second = 0; second < 4; ++second) {
    // Second s covers the samples from s × kRate × 2 up to (s + 1) × kRate × 2.
    EXPECT_GT(rms(out, static_cast<size_t>(second) * kRate * 2, static_cast<size_t>(second + 1) * kRate * 2), 1000)
        << second;
  }
}

TEST_F(Mixer, PausedChannelIsSilentAndResumes) {
  ASSERT_EQ(system->playSound(sound::kChannelReuse, load(writeSine("pause.wav", 440, kRate)), false, &channel),
            sound::kOk);
  bool paused = true;
  ASSERT_EQ(channel->getPaused(&paused), sound::kOk);
  EXPECT_FALSE(paused);
  ASSERT_EQ(channel->setPaused(true), sound::kOk);
  ASSERT_EQ(channel->getPaused(&paused), sound::kOk);
  EXPECT_TRUE(paused);
  // While paused the mix must be exactly zero, not merely quiet.
  EXPECT_EQ(rms(pull(0.2), 0, kRate), 0);
  ASSERT_EQ(channel->setPaused(false), sound::kOk);
  // After resuming, the whole 0.2 s (kRate/5 × 2 samples) must carry the tone again.
  EXPECT_GT(rms(pull(0.2), 0, kRate / 5 * 2), 5000);
}

TEST_F(Mixer, ReusedChannelCarriesOnlyTheNewTune) {
  const std::string first = writeSine("first.wav", 440, kRate);
  // The left channel is a ramp (k % 100) / 400 that runs from 0 to 0.2475 and repeats every 100
  // frames; the right channel is a constant 0.25. These values are easy to recompute exactly.
  const std::string second = writeWav("second.wav", kRate, 2, kRate, [](int k, int c) { return c ? 0.25 : (k % 100) / 400.0; });
  ASSERT_EQ(system->playSound(sound::kChannelReuse, load(first), false, &channel), sound::kOk);
  sound::Channel* firstChannel = channel;
  pull(0.1);
  ASSERT_EQ(system->playSound(sound::kChannelReuse, load(second), false, &channel), sound::kOk);
  // kChannelReuse hands back the channel that already exists rather than allocating a new one.
  EXPECT_EQ(channel, firstChannel);
  // Exactly the second tune from its start: nothing of the first is mixed in.
  const std::vector<int16_t> out = pull(0.1);
  for (size_t k = 0; k < out.size() / 2; ++k) {
    // Because the file is already at the output rate, each output sample must equal the stored
    // 16-bit value. For example, frame 250 gives 50/400 = 0.125 and lround(4095.875) = 4096. Any
    // leftover of the first tune, or any gain or resampling, would change it.
    ASSERT_EQ(out[2 * k], std::lround((k % 100) / 400.0 * 32767.0)) << k;
    ASSERT_EQ(out[2 * k + 1], std::lround(0.25 * 32767.0)) << k;
  }
}

TEST_F(Mixer, ReleaseEndsPlayback) {
  sound::Sound* tune = load(writeSine("release.wav", 440, kRate));
  ASSERT_EQ(system->playSound(sound::kChannelReuse, tune, false, &channel), sound::kOk);
  EXPECT_GT(rms(pull(0.1), 0, kRate / 10 * 2), 5000);
  // Releasing a sound that is playing must silence its channel on the very next mix.
  ASSERT_EQ(tune->release(), sound::kOk);
  EXPECT_EQ(rms(pull(0.1), 0, kRate / 10 * 2), 0);
  bool playing = true, paused = false;
  EXPECT_EQ(channel->isPlaying(&playing), sound::kOk);
  EXPECT_FALSE(playing);
  // A channel whose sound was released answers pause calls with kErrInvalidHandle, while isPlaying
  // still succeeds and reports false.
  EXPECT_EQ(channel->getPaused(&paused), sound::kErrInvalidHandle);
  EXPECT_EQ(channel->setPaused(true), sound::kErrInvalidHandle);
  // The released sound is no handle any more; the channel takes a new tune.
  EXPECT_EQ(system->playSound(sound::kChannelReuse, tune, false, &channel), sound::kErrInvalidHandle);
  // The same channel pointer, passed with kChannelReuse, accepts a freshly loaded tune.
  ASSERT_EQ(system->playSound(sound::kChannelReuse, load(writeSine("after.wav", 220, kRate)), false, &channel), sound::kOk);
  EXPECT_GT(rms(pull(0.1), 0, kRate / 10 * 2), 5000);
}

TEST_F(Mixer, ResamplesToTheOutputRate) {
  // A 441 Hz tone stored at 22050 Hz, mono: 882 sign changes per second at the output rate.
  const std::string path = writeWav("mono22k.wav", 22050, 1, 22050, [](int k, int) { return 0.5 * std::sin(2 * kPi * 441 * k / 22050.0); });
  ASSERT_EQ(system->playSound(sound::kChannelFree, load(path), false, &channel), sound::kOk);
  const std::vector<int16_t> out = pull(1.0);
  int crossings = 0;
  // Counts sign changes between successive left-channel samples. A 441 Hz sine crosses zero twice
  // per period, giving 882 per second, and the tolerance of 4 absorbs samples near zero after
  // resampling.
  for (size_t k = 2; k < out.size(); k += 2) crossings += (out[k - 2] < 0) != (out[k] < 0);
  EXPECT_NEAR(crossings, 882, 4);
  // A mono source is copied to both sides, so the left and right samples of a frame are equal.
  EXPECT_EQ(out[0], out[1]);  // mono goes to both sides
}

TEST_F(Mixer, SampledFormatsPlay) {
  struct Format {
    const char* name;
    int format;
    int rate;
  };
  const Format formats[] = {
      {"tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100},
      {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100},
      {"tone.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000},
      {"tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100},
      {"tone.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 32000},
  };
  for (const Format& f : formats) {
    const std::string path = tempPath(f.name);
    SF_INFO info{};
    info.samplerate = f.rate;
    info.channels = 2;
    info.format = f.format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << f.name << ": " << sf_strerror(nullptr);
    std::vector<float> data;
    // Half a second of a 440 Hz sine with the same value on both channels, written as floats in
    // each codec's own sample rate.
    for (int k = 0; k < f.rate / 2; ++k) data.insert(data.end(), 2, static_cast<float>(0.5 * std::sin(2 * kPi * 440 * k / f.rate)));
    sf_writef_float(file, data.data(), f.rate / 2);
    sf_close(file);
    // Each format replaces the previous tune on the one reused channel.
    ASSERT_EQ(system->playSound(sound::kChannelReuse, load(path), false, &channel), sound::kOk) << f.name;
    // The window runs from frame kRate/4 to frame 3·kRate/4, that is 0.25 s to 0.75 s, across the
    // point where the half-second tune loops.
    EXPECT_GT(rms(pull(1.0), kRate / 2, kRate * 2 - kRate / 2), 5000) << f.name;
  }
}

// One malformed input: the file name (whose extension is the one createSound sees), its bytes, and
// the result code createSound must return.
struct BadFile {
  const char* name;
  std::vector<uint8_t> bytes;
  sound::Result expected;
};

std::vector<uint8_t> zeroChannelWav() {
  // A well-formed RIFF header that declares 0 channels.
  const uint8_t header[] = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                            1, 0, 0, 0, 0x80, 0xBB, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 'd', 'a', 't', 'a', 4, 0, 0, 0,
                            0, 0, 0, 0};
  return std::vector<uint8_t>(std::begin(header), std::end(header));
}

std::vector<uint8_t> pngBytes() {
  std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // Pads the signature bytes to 600 bytes with the value 7.
  bytes.resize(600, 7);
  return bytes;
}

std::vector<uint8_t> noise(size_t size) {
  std::vector<uint8_t> bytes(size);
  // A linear congruential generator from a fixed seed, so the noise is the same bytes on every
  // run.
  uint32_t state = 12345;
  for (uint8_t& b : bytes) {
    state = state * 1103515245u + 12345u;
    // Each byte takes bits 16 to 23 of the state.
    b = static_cast<uint8_t>(state >> 16);
  }
  return bytes;
}

TEST_F(Mixer, BadFilesGiveAResultCodeAndThePreviousTunePlaysOn) {
  // A valid module, used to make a file cut off after 500 bytes.
  const std::vector<uint8_t> module = smallModule();
  const std::vector<BadFile> cases = {
      {"empty.mod", {}, sound::kErrFormat},
      {"picture.mod", pngBytes(), sound::kErrFormat},
      {"zero_channels.wav", zeroChannelWav(), sound::kErrFormat},
      {"noise.mod", noise(5000), sound::kErrFormat},
      {"half_header.mod", std::vector<uint8_t>(module.begin(), module.begin() + 500), sound::kErrFormat},
  };
  // A sine plays throughout the loop, so each case can also check that a failed load leaves the
  // tune that is already playing untouched.
  ASSERT_EQ(system->playSound(sound::kChannelReuse, load(writeSine("keeps.wav", 440, kRate)), false, &channel), sound::kOk);
  for (const BadFile& c : cases) {
    // Starts the output pointer as non-null, so the null check below shows that createSound
    // cleared it on failure.
    sound::Sound* s = reinterpret_cast<sound::Sound*>(&channel);  // must be overwritten
    EXPECT_EQ(system->createSound(writeFile(c.name, c.bytes).c_str(), sound::kLoopNormal, nullptr, &s), c.expected)
        << c.name;
    EXPECT_EQ(s, nullptr) << c.name;
    // The previous tune must still be heard over the 50 ms pulled after each failure.
    EXPECT_GT(rms(pull(0.05), 0, kRate / 20 * 2), 5000) << c.name;
  }
  sound::Sound* s = nullptr;
  // A path that was never written gives kErrFileNotFound, and a null path gives kErrInvalidParam;
  // neither depends on file contents.
  EXPECT_EQ(system->createSound(tempPath("missing.mod").c_str(), sound::kLoopNormal, nullptr, &s), sound::kErrFileNotFound);
  EXPECT_EQ(system->createSound(nullptr, sound::kLoopNormal, nullptr, &s), sound::kErrInvalidParam);
}

TEST_F(Mixer, DamagedButRecognisedFilesPlayOrFailWithoutHanging) {
  // Cut modules: whatever libopenmpt makes of them must load or fail, then render in time.
  const std::vector<uint8_t> module = smallModule();
  // Cuts range from one byte short of the full module down to a 1084-byte prefix.
  for (size_t cut : {module.size() - 1, module.size() - 40, static_cast<size_t>(1084 + 512), static_cast<size_t>(1090),
                     static_cast<size_t>(1084)}) {
    // The cast to long is only for the iterator arithmetic.
    const std::string path = writeFile("cut" + std::to_string(cut) + ".mod", std::vector<uint8_t>(module.begin(), module.begin() + static_cast<long>(cut)));
    sound::Sound* s = nullptr;
    const sound::Result result = system->createSound(path.c_str(), sound::kLoopNormal, nullptr, &s);
    // Either outcome is accepted. A failure must leave the output pointer null; a success must
    // play two seconds through pull() and return.
    if (result != sound::kOk) {
      EXPECT_EQ(s, nullptr);
      continue;
    }
    ASSERT_EQ(system->playSound(sound::kChannelReuse, s, false, &channel), sound::kOk) << cut;
    pull(2.0);
  }
}

TEST_F(Mixer, TuneThatFadesToSilenceKeepsLooping) {
  // 0.1 s of fading tone, then 0.2 s of silence: the loop brings the tone back.
  const std::string path = writeWav("fade.wav", kRate, 2, kRate * 3 / 10, [](int k, int) {
    // The envelope (1 - 10k / kRate) falls linearly from 1 at frame 0 to 0 at frame kRate/10, and
    // every later frame is exactly 0.
    return k < kRate / 10 ? 0.5 * std::sin(2 * kPi * 440 * k / kRate) * (1.0 - k * 10.0 / kRate) : 0.0;
  });
  ASSERT_EQ(system->playSound(sound::kChannelReuse, load(path), false, &channel), sound::kOk);
  const std::vector<int16_t> out = pull(0.9);
  // A tenth is 0.1 s of stereo samples, and one pass of the tune is three tenths.
  const size_t tenth = kRate / 10 * 2;
  for (int loop = 0; loop < 3; ++loop) {
    // The first half-tenth of each pass has an envelope between 1 and 0.5, so its RMS is about
    // 11585 × 0.76 ≈ 8800, far above 3000.
    EXPECT_GT(rms(out, loop * 3 * tenth, loop * 3 * tenth + tenth / 2), 3000) << loop;
    // The silent 0.2 s must mix to exact zeros, and the next pass must sound again: silence does
    // not stop the loop.
    EXPECT_EQ(rms(out, loop * 3 * tenth + tenth, loop * 3 * tenth + 3 * tenth), 0) << loop;
  }
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A long stereo tune with a wobbling tone, so any misplaced frame shows; written with libsndfile.
std::string writeLongTune(const std::string& name, int format, int rate, int seconds) {
  const std::string path = tempPath(name);
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 2;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  EXPECT_NE(file, nullptr) << name << ": " << sf_strerror(nullptr);
  // If the file could not be opened the failure is recorded and the path is returned without
  // writing.
  if (!file) return path;
  std::vector<float> block;
  for (int k = 0; k < rate * seconds; ++k) {
    const double t = static_cast<double>(k) / rate;
    const double hz = 300 + 200 * std::sin(2 * kPi * 0.3 * t);
    block.push_back(static_cast<float>(0.4 * std::sin(2 * kPi * hz * t)));
    block.push_back(static_cast<float>(0.3 * std::sin(2 * kPi * 1.5 * hz * t + 1.0)));
    // Flushes every 8192 samples (4096 frames) and at the final frame; block.size() / 2 converts
    // samples to frames.
    if (block.size() >= 8192 || k + 1 == rate * seconds) {
      sf_writef_float(file, block.data(), static_cast<sf_count_t>(block.size() / 2));
      block.clear();
    }
  }
  sf_close(file);
  return path;
}

struct LongTune {
  const char* name;
  int format;
  int rate;
  int seconds;
};

// Long tunes open quickly and play exactly what the complete decode gives, looping seamlessly.
TEST_F(Mixer, LongSampledTuneOpensAtOnceAndPlaysLikeTheCompleteDecode) {
  const LongTune tunes[] = {
      {"long.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, kRate, 60},
      {"long44k.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 60},
      {"long22k.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 22050, 60},
      {"long44k.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 20},
  };
  for (const LongTune& t : tunes) {
    const std::string path = writeLongTune(t.name, t.format, t.rate, t.seconds);
    auto start = std::chrono::steady_clock::now();
    sound::TuneData complete;
    // The kComplete decode gives the reference frames and the time a full decode takes.
    ASSERT_EQ(sound::loadTune(path, kRate, &complete, sound::Decode::kComplete), sound::kOk) << t.name;
    const double completeMs = millisecondsSince(start);
    ASSERT_TRUE(complete.sampled && complete.sampled->decoded()) << t.name;
    const size_t frames = complete.sampled->finalFrames();
    // The decoded length, converted to the output rate, must be within 2 frames of seconds ×
    // kRate.
    EXPECT_NEAR(static_cast<double>(frames), 1.0 * t.seconds * kRate, 2) << t.name;

    start = std::chrono::steady_clock::now();
    sound::Sound* tune = load(path);
    const double openMs = millisecondsSince(start);
    std::printf("%s: complete decode %.1f ms, createSound %.1f ms\n", t.name, completeMs, openMs);
    // createSound must return in under a quarter of the complete-decode time, so it cannot decode
    // the whole file before returning.
    EXPECT_LT(openMs, completeMs / 4) << t.name;
    ASSERT_EQ(system->playSound(sound::kChannelReuse, tune, false, &channel), sound::kOk);

    // The whole tune and a second more: frame k is frame k modulo the length of the complete decode.
    const std::vector<int16_t> out = pull(t.seconds + 1.0);
    const int16_t* expected = complete.sampled->frame(0);
    size_t wrong = 0, first = out.size();
    for (size_t i = 0; i < out.size(); ++i) {
      // Output sample i is compared with sample i modulo the complete decode's length, so both the
      // body and the join at the loop point must match bit for bit.
      if (out[i] != expected[i % (frames * 2)]) {
        // The post-increment is 0 only on the first mismatch, so `first` keeps the frame index (i
        // / 2) of the earliest wrong sample.
        if (wrong++ == 0) first = i / 2;
      }
    }
    EXPECT_EQ(wrong, 0u) << t.name << " first wrong frame " << first << " of " << frames;
    ASSERT_EQ(tune->release(), sound::kOk);
    std::remove(path.c_str());
  }
}

TEST_F(Mixer, FileShorterThanItsHeaderLoopsAtWhatWasDecoded) {
  // A FLAC cut in half: its header still promises 4 s. The tune is what decodes, and it loops there.
  for (int rate : {kRate, 44100}) {
    const std::string path = writeLongTune("cut" + std::to_string(rate) + ".flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, rate, 4);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fclose(file);
    // Keeps only the first half of the bytes, so the frames promised by the header run past the
    // real data.
    ASSERT_EQ(truncate(path.c_str(), size / 2), 0);

    sound::TuneData decoded;
    ASSERT_EQ(sound::loadTune(path, kRate, &decoded), sound::kOk) << rate;
    decoded.sampled->waitFor(SIZE_MAX);
    const size_t frames = decoded.sampled->finalFrames();
    // Half of a 4 s file should decode to roughly 2 s, so the count must fall between one and
    // three seconds of output frames.
    EXPECT_GT(frames, static_cast<size_t>(kRate)) << rate;
    EXPECT_LT(frames, static_cast<size_t>(kRate * 3)) << rate;

    ASSERT_EQ(system->playSound(sound::kChannelReuse, load(path), false, &channel), sound::kOk) << rate;
    // Two full passes plus 0.1 s, so the loop point is crossed at least twice.
    const std::vector<int16_t> out = pull(2.0 * static_cast<double>(frames) / kRate + 0.1);
    const int16_t* expected = decoded.sampled->frame(0);
    size_t wrong = 0;
    // Adding the bool comparison counts mismatching samples.
    for (size_t i = 0; i < out.size(); ++i) wrong += out[i] != expected[i % (frames * 2)];
    EXPECT_EQ(wrong, 0u) << rate;
    std::remove(path.c_str());
  }
}

TEST_F(Mixer, ReleasingWhileDecodingEndsCleanly) {
  const std::string wav = writeLongTune("swap.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, kRate, 20);
  const std::string flac = writeLongTune("swap.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 20);
  // Released right after opening, never played.
  for (const std::string& path : {wav, flac}) {
    const auto start = std::chrono::steady_clock::now();
    // A 20 s tune released straight after loading must return within a second, so release cannot
    // be waiting for the whole decode to finish.
    ASSERT_EQ(load(path)->release(), sound::kOk);
    EXPECT_LT(millisecondsSince(start), 1000) << path;
  }
  // Tunes swapped quickly on one channel, the previous one released while its decoder runs.
  sound::Sound* current = nullptr;
  for (int i = 0; i < 30; ++i) {
    sound::Sound* next = load(i % 2 ? flac : wav);
    // The new tune takes the channel before the previous sound is released, so each release hits a
    // sound that is no longer on any channel.
    ASSERT_EQ(system->playSound(sound::kChannelReuse, next, false, &channel), sound::kOk);
    if (current) {
      ASSERT_EQ(current->release(), sound::kOk);
    }
    current = next;
    if (i % 3 == 0) {
      // Every third swap checks that the freshly swapped tune is heard at once.
      EXPECT_GT(rms(pull(0.05), 0, kRate / 20 * 2), 3000) << i;
    }
  }
  // The last one is still decoding when the system is released (TearDown).
  std::remove(wav.c_str());
  std::remove(flac.c_str());
}

TEST(SoundDevice, InitFailsWithAResultCodeWhenNoDeviceOpens) {
  // A driver name that SDL does not know makes opening the device fail.
  setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
  sound::System* system = nullptr;
  ASSERT_EQ(sound::System_Create(&system), sound::kOk);
  const sound::Result result = system->init(64, sound::kInitNormal, nullptr);
  // Without a device, init must return kErrOutputInit, which has a text of its own.
  EXPECT_EQ(result, sound::kErrOutputInit);
  EXPECT_STRNE(sound::errorString(result), "Unknown error.");
  system->release();
  // Restores the dummy driver, because the environment persists into the later tests of this
  // process.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(SoundDevice, CallsRaceFreeWithTheCallbackRunning) {
  // The dummy driver runs the callback on SDL's audio thread while this thread swaps tunes,
  // pauses and releases (ThreadSanitizer checks the locking).
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  sound::System* system = nullptr;
  ASSERT_EQ(sound::System_Create(&system), sound::kOk);
  ASSERT_EQ(system->init(64, sound::kInitNormal, nullptr), sound::kOk);
  const std::vector<std::string> paths = {writeSine("race1.wav", 440, kRate / 4), writeFile("race2.mod", smallModule()),
                                          writeLongTune("race3.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 10)};
  sound::Channel* channel = nullptr;
  sound::Sound* current = nullptr;
  for (int i = 0; i < 40; ++i) {
    sound::Sound* next = nullptr;
    // Cycles through a short WAV, the module and a 10 s FLAC, so the callback meets each kind of
    // tune.
    ASSERT_EQ(system->createSound(paths[static_cast<size_t>(i) % paths.size()].c_str(), sound::kLoopNormal, nullptr, &next), sound::kOk);
    ASSERT_EQ(system->playSound(sound::kChannelReuse, next, false, &channel), sound::kOk);
    // Return codes of release and of the pause calls are ignored here; this loop only exercises
    // concurrency with the audio callback.
    if (current) current->release();
    current = next;
    bool paused = false;
    channel->getPaused(&paused);
    channel->setPaused(!paused);
    // A 3 ms pause gives SDL's audio thread room to run its callback between the calls.
    SDL_Delay(3);
    // Every seventh iteration releases the playing tune and clears `current`, so the next
    // iteration's swap finds no previous sound to release.
    if (i % 7 == 0) {
      current->release();
      current = nullptr;
    }
  }
  system->release();
  std::remove(paths[2].c_str());
}

TEST(SoundDevice, DiskDriverWritesTheMixedTune) {
  const std::string out = tempPath("disk.raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  // SDL's disk driver waits this many milliseconds per buffer, which keeps the 200 ms wait below
  // short.
  setenv("SDL_DISKAUDIODELAY", "1", 1);
  sound::System* system = nullptr;
  ASSERT_EQ(sound::System_Create(&system), sound::kOk);
  ASSERT_EQ(system->init(64, sound::kInitNormal, nullptr), sound::kOk);
  sound::Sound* tune = nullptr;
  sound::Channel* channel = nullptr;
  ASSERT_EQ(system->createSound(writeSine("disk.wav", 440, kRate / 10).c_str(), sound::kLoopNormal, nullptr, &tune), sound::kOk);
  ASSERT_EQ(system->playSound(sound::kChannelReuse, tune, false, &channel), sound::kOk);
  SDL_Delay(200);
  system->release();
  setenv("SDL_AUDIODRIVER", "dummy", 1);

  // Reads at most kRate samples, which is half a second of stereo.
  std::vector<int16_t> written(kRate);
  std::FILE* file = std::fopen(out.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  // Shrinks the vector to the samples actually read, so the RMS counts only written data.
  written.resize(std::fread(written.data(), sizeof(int16_t), written.size(), file));
  std::fclose(file);
  // At least one full buffer must have reached the file, and it must hold the tone rather than
  // silence.
  ASSERT_GT(written.size(), static_cast<size_t>(sound::kBufferFrames * 2));
  EXPECT_GT(rms(written, 0, written.size()), 5000);
}

}  // namespace
