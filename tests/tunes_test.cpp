// The demo tunes: deterministic, valid, audible, looping, cheap to play.
#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "gen/music.h"
#include "platform/sound/decoders.h"
#include "platform/sound/sound_system.h"

namespace {

namespace fs = std::filesystem;

// The demo issue's MUSIC section, written once for all tests.
const std::string& magDir() {
  // Built on first use by whichever test runs first. The folder name carries the process id, so
  // concurrent runs do not share it. A failed write is reported through EXPECT in that first test.
  static const std::string dir = [] {
    const char* base = std::getenv("TMPDIR");
    const std::string d = std::string(base ? base : "/tmp") + "/zor_tunes_" + std::to_string(getpid());
    fs::create_directories(d);
    EXPECT_TRUE(gen::writeMusicSection(d));
    return d;
  }();
  return dir;
}

// Follows the layout MAG/MUSIC/artist/file that the first test checks file by file.
std::string tunePath(const gen::DemoTune& tune) { return magDir() + "/MUSIC/" + tune.artist + "/" + tune.file; }

// A name needs more than four characters to count, so ".mod" alone is not a module.
bool isModule(const std::string& file) { return file.size() > 4 && file.substr(file.size() - 4) == ".mod"; }

TEST(Tunes, SectionHasArtistsModulesAndSampledLoops) {
  std::set<std::string> artists;
  int modules = 0, sampled = 0;
  for (const gen::DemoTune& tune : gen::demoTunes()) {
    EXPECT_TRUE(fs::is_regular_file(tunePath(tune))) << tune.file;
    EXPECT_LE(tune.file.size(), 20u);
    EXPECT_TRUE(std::none_of(tune.file.begin(), tune.file.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
    artists.insert(tune.artist);
    (isModule(tune.file) ? modules : sampled)++;
  }
  EXPECT_GE(artists.size(), 3u);
  EXPECT_GE(modules, 3);
  EXPECT_GE(sampled, 1);
}

TEST(Tunes, WrittenBytesAreTheSameEveryTime) {
  for (const gen::DemoTune& tune : gen::demoTunes()) {
    const std::string again = magDir() + "/again_" + tune.file;
    // Regenerating the tune to another path must give the same bytes as the copy in the section,
    // so the output depends only on the tune's name.
    ASSERT_TRUE(gen::writeDemoTune(tune.file, again)) << tune.file;
    std::vector<char> first, second;
    ASSERT_TRUE(sound::readFileBytes(tunePath(tune), &first));
    ASSERT_TRUE(sound::readFileBytes(again, &second));
    EXPECT_FALSE(first.empty()) << tune.file;
    EXPECT_TRUE(first == second) << tune.file;
  }
  // A name that is not in the demo list is refused.
  EXPECT_FALSE(gen::writeDemoTune("nosuch.mod", magDir() + "/nosuch.mod"));
}

TEST(Tunes, ModulesAreValidProTrackerSongs) {
  for (const gen::DemoTune& tune : gen::demoTunes()) {
    if (!isModule(tune.file)) continue;
    std::vector<char> bytes;
    ASSERT_TRUE(sound::readFileBytes(tunePath(tune), &bytes));
    openmpt_module* module = openmpt_module_create_from_memory2(bytes.data(), bytes.size(), openmpt_log_func_silent,
                                                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(module, nullptr) << tune.file;
    const char* type = openmpt_module_get_metadata(module, "type");
    EXPECT_STREQ(type, "mod") << tune.file;
    openmpt_free_string(type);
    EXPECT_GE(openmpt_module_get_num_channels(module), 4) << tune.file;
    EXPECT_GE(openmpt_module_get_num_patterns(module), 3) << tune.file;
    EXPECT_GE(openmpt_module_get_num_samples(module), 5) << tune.file;
    const double seconds = openmpt_module_get_duration_seconds(module);
    EXPECT_GT(seconds, 20.0) << tune.file;
    EXPECT_LT(seconds, 300.0) << tune.file;
    openmpt_module_destroy(module);
  }
}

TEST(Tunes, EveryTunePlaysAudiblyWithoutClipping) {
  constexpr int kSeconds = 8;
  for (const gen::DemoTune& tune : gen::demoTunes()) {
    std::vector<int16_t> pcm;
    // The loops below treat pcm as two interleaved channels, with kOutputRate * 2 samples per
    // second.
    ASSERT_EQ(sound::renderTune(tunePath(tune), kSeconds * sound::kOutputRate, &pcm), sound::kOk) << tune.file;
    double total = 0;
    for (int second = 0; second < kSeconds; ++second) {
      double sum = 0;
      const size_t from = static_cast<size_t>(second) * sound::kOutputRate * 2;
      for (size_t i = from; i < from + sound::kOutputRate * 2; ++i) sum += static_cast<double>(pcm[i]) * pcm[i];
      total += sum;
      // Every one-second window needs an RMS above 1000 out of 32768, so a silent stretch anywhere
      // in the first eight seconds fails.
      EXPECT_GT(std::sqrt(sum / (sound::kOutputRate * 2)), 1000) << tune.file << " second " << second;
    }
    // Overall level in dBFS. For example, an RMS of 3277 gives 20 * log10(0.1) = -20 dB, which
    // lies inside the allowed range of -26 to -8.
    const double rmsDb = 20 * std::log10(std::sqrt(total / static_cast<double>(pcm.size())) / 32768.0);
    EXPECT_GT(rmsDb, -26) << tune.file;
    EXPECT_LT(rmsDb, -8) << tune.file;
    // Any sample at either int16 limit counts as clipped.
    const auto clipped = std::count_if(pcm.begin(), pcm.end(), [](int16_t v) { return v >= 32767 || v <= -32768; });
    EXPECT_EQ(clipped, 0) << tune.file;
  }
}

TEST(Tunes, SampledLoopsJoinSeamlessly) {
  for (const gen::DemoTune& tune : gen::demoTunes()) {
    if (tune.file.find(".flac") == std::string::npos) continue;
    SF_INFO info{};
    SNDFILE* file = sf_open(tunePath(tune).c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr) << tune.file;
    std::vector<short> pcm(static_cast<size_t>(info.frames * info.channels));
    sf_readf_short(file, pcm.data(), info.frames);
    sf_close(file);
    const double seconds = static_cast<double>(info.frames) / info.samplerate;
    EXPECT_GT(seconds, 10.0);
    EXPECT_LT(seconds, 60.0);
    // The step from the last frame to the first is no bigger than most steps inside the loop.
    std::vector<int> steps;
    // Each step compares a sample with the one two places back, which is the same channel in the
    // previous frame.
    for (size_t i = 2; i < pcm.size(); ++i) steps.push_back(std::abs(pcm[i] - pcm[i - 2]));
    // nth_element puts the 99th-percentile step in place without a full sort. With 1000 steps,
    // that is index 990.
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
    const int usual = steps[steps.size() * 99 / 100];
    // Checks the jump from the last frame to the first, for both channels. It must not exceed that
    // percentile.
    for (size_t c = 0; c < 2; ++c) EXPECT_LE(std::abs(pcm[c] - pcm[pcm.size() - 2 + c]), usual) << tune.file;
  }
}

TEST(Tunes, RenderingCostsAFractionOfACore) {
  for (const gen::DemoTune& tune : gen::demoTunes()) {
    // The ratio must lie between 0 and 0.05. A negative value is what a missing file gives, as the
    // last check expects.
    const double ratio = sound::renderCpuRatio(tunePath(tune), 5.0);
    EXPECT_GE(ratio, 0.0) << tune.file;
    EXPECT_LE(ratio, 0.05) << tune.file;
  }
  EXPECT_LT(sound::renderCpuRatio(magDir() + "/missing.mod", 1.0), 0.0);
}

}  // namespace
