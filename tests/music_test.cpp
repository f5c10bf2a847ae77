// The music player (next, previous, stop, pause, restart, random start) and its controls.
#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app.h"
#include "catalogue/file.h"
#include "gen/mod_writer.h"
#include "music/music.h"
#include "ui/menu.h"
#include "ui/regions.h"
#include "ui/screen.h"

namespace {

// Built once per process by the static initialiser, under TMPDIR or /tmp and suffixed with the pid
// so concurrent runs don't share files. The result of mkdir is ignored, so an existing directory
// is simply reused.
std::string tempDir() {
  static const std::string dir = [] {
    const char* base = std::getenv("TMPDIR");
    std::string d = std::string(base ? base : "/tmp") + "/zor_music_" + std::to_string(getpid());
    mkdir(d.c_str(), 0755);
    return d;
  }();
  return dir;
}

// A short stereo tone as a WAV file named `name` (the name need not end in .wav).
std::string tone(const std::string& name, double hz) {
  const std::string path = tempDir() + "/" + name;
  SF_INFO info{};
  info.samplerate = 48000;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  std::vector<short> data;
  // 4800 frames at 48000 Hz make a tenth of a second. Each sample is appended twice, once per
  // channel, so data ends with 9600 shorts. An amplitude of 12000 stays well inside the 16-bit
  // range.
  for (int k = 0; k < 4800; ++k) {
    const short v = static_cast<short>(12000 * std::sin(2 * 3.14159265 * hz * k / 48000));
    data.insert(data.end(), {v, v});
  }
  sf_writef_short(file, data.data(), 4800);
  sf_close(file);
  return path;
}

// An empty file under a tracker-style name. Loading it fails with kErrFormat, which the tests
// expect on stdout.
std::string broken(const std::string& name) {
  const std::string path = tempDir() + "/" + name;
  gen::writeBytes(path, {});
  return path;
}

// Entries are built as section text, artist, file name, path. picture points into the temp
// directory but never creates the file, and no test plays it.
ZorArtEntry tune(const std::string& name, const std::string& path) { return {"MUSIC", "someone", name, path}; }
ZorArtEntry picture(const std::string& name) { return {"HIRES", "someone", name, tempDir() + "/" + name}; }

// This is the exact line the player prints to stdout for a failed load, so tests can compare
// captured output byte for byte.
std::string errorLine(sound::Result result) {
  return "Music error! (" + std::to_string(result) + ") " + sound::errorString(result) + "\n";
}

// The player on the dummy audio driver with a catalogue of its own in ZorApp.
class Player : public ::testing::Test {
 protected:
  // The dummy audio driver lets init succeed without a sound device. Among MUSIC entries the
  // catalogue order is alpha, broken.mod, gamma, .xm, with picture and ASCII entries between them,
  // so stepping has to pass over other sections and the unloadable tune.
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    alpha = tone("alpha.wav", 440);
    gamma = tone("gamma.wav", 330);
    nameless = tone(".xm", 550);
    bad = broken("broken.mod");
    catalogue.artEntries = {picture("a.png"), tune("alpha.wav", alpha), {"ASCII", "x", "b.txt", "b"},
                            tune("broken.mod", bad), tune("gamma.wav", gamma), tune(".xm", nameless),
                            picture("c.png")};
    ZorApp::instance().catalogue = &catalogue;
    ASSERT_TRUE(music.init());
  }
  // The catalogue is a fixture member that dies after the test, so the app pointer is cleared. The
  // sound system set up by init is released.
  void TearDown() override {
    ZorApp::instance().catalogue = nullptr;
    music.system->release();
  }
  // Returns false when no channel exists yet, so it can be called before anything plays.
  bool paused() {
    bool p = false;
    if (music.channel) music.channel->getPaused(&p);
    return p;
  }

  ZorFile catalogue;
  ZorMusic music;
  std::string alpha, gamma, nameless, bad;
};

// errorLines is how many kErrFormat lines the step prints, one per broken tune it passes.
struct StepCase {
  const char* label;
  const char* start;  // file name of the tune playing first
  bool forward;
  bool result;
  const char* current;  // file name of the tune playing after the step
  int errorLines;
};

// Example trace: from alpha.wav, next meets broken.mod (one error line) and lands on gamma.wav.
// From .xm, the last MUSIC entry, next returns false and leaves .xm current, so there is no wrap
// to the start.
TEST_F(Player, NextAndPreviousWalkTheMusicEntriesWithoutWrapping) {
  const StepCase cases[] = {
      {"next skips other sections and the broken tune", "alpha.wav", true, true, "gamma.wav", 1},
      {"previous skips the broken tune", "gamma.wav", false, true, "alpha.wav", 1},
      {"previous on the first tune", "alpha.wav", false, false, "alpha.wav", 0},
      {"next on the last tune", ".xm", true, false, ".xm", 0},
      {"next to the nameless tune", "gamma.wav", true, true, ".xm", 0},
  };
  for (const StepCase& c : cases) {
    // Every case begins from a fresh play, so the cases don't depend on each other. Only the
    // step's output is captured.
    ASSERT_TRUE(music.play(tempDir() + "/" + c.start, false)) << c.label;
    testing::internal::CaptureStdout();
    EXPECT_EQ(c.forward ? music.next() : music.previous(), c.result) << c.label;
    std::string out = testing::internal::GetCapturedStdout();
    std::string expected;
    for (int i = 0; i < c.errorLines; ++i) expected += errorLine(sound::kErrFormat);
    EXPECT_EQ(out, expected) << c.label;
    EXPECT_EQ(music.currentPath, tempDir() + "/" + c.current) << c.label;
  }
}

// Before any play, currentPath is empty. Stepping then has no position and fails, yet playOrResume
// and togglePause still report true. Playing the empty path fails and creates neither sound nor
// channel.
TEST_F(Player, NothingToStepFromBeforeTheFirstTune) {
  EXPECT_FALSE(music.next());
  EXPECT_FALSE(music.previous());
  EXPECT_TRUE(music.playOrResume());
  EXPECT_TRUE(music.togglePause());
  EXPECT_FALSE(music.play(music.currentPath, false));  // key P before any tune
  EXPECT_EQ(music.sound, nullptr);
  EXPECT_EQ(music.channel, nullptr);
}

// Checks the lower boundary: previous must be able to land on entry 0 itself.
TEST_F(Player, PreviousReachesATuneAtTheFirstEntry) {
  catalogue.artEntries = {tune("alpha.wav", alpha), picture("a.png"), tune("gamma.wav", gamma)};
  ASSERT_TRUE(music.play(gamma, false));
  EXPECT_TRUE(music.previous());
  EXPECT_EQ(music.currentPath, alpha);
}

// A failed load must not touch the running tune. The sound pointer, name, path and channel all
// stay, and only lastResult records the error.
TEST_F(Player, BrokenTuneLeavesThePlayingOneAlone) {
  ASSERT_TRUE(music.play(alpha, false));
  sound::Sound* playing = music.sound;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(music.play(bad, false));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), errorLine(sound::kErrFormat));
  EXPECT_EQ(music.lastResult, sound::kErrFormat);
  EXPECT_EQ(music.sound, playing);
  EXPECT_EQ(music.nowPlaying, "ALPHA");
  EXPECT_EQ(music.currentPath, alpha);
  bool playingNow = false;
  music.channel->isPlaying(&playingNow);
  EXPECT_TRUE(playingNow);
}

// stop clears nowPlaying but keeps currentPath. A second stop therefore declines, and playing
// currentPath again works. After that, next goes on from alpha past broken.mod to gamma; that
// step's output is captured only to discard the error line.
TEST_F(Player, StopTwiceThenRestart) {
  ASSERT_TRUE(music.play(alpha, false));
  EXPECT_TRUE(music.stop());
  EXPECT_EQ(music.nowPlaying, "");
  EXPECT_EQ(music.currentPath, alpha);
  bool playing = true;
  music.channel->isPlaying(&playing);
  EXPECT_FALSE(playing);
  EXPECT_FALSE(music.stop());
  // Key P after a stop starts the stopped tune again; next goes on from it.
  EXPECT_TRUE(music.play(music.currentPath, false));
  EXPECT_EQ(music.nowPlaying, "ALPHA");
  EXPECT_TRUE(music.stop());
  testing::internal::CaptureStdout();
  EXPECT_TRUE(music.next());
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(music.currentPath, gamma);
}

// A step from a paused tune starts the next one unpaused; here gamma to .xm.
TEST_F(Player, PauseThenNextPlaysUnpaused) {
  ASSERT_TRUE(music.play(gamma, false));
  EXPECT_TRUE(music.togglePause());
  EXPECT_TRUE(paused());
  EXPECT_TRUE(music.next());
  EXPECT_FALSE(paused());
  EXPECT_EQ(music.currentPath, nameless);
}

// playOrResume chooses by state. When paused, it resumes and keeps the same sound object. When
// playing, it loads a new sound but keeps the channel object.
TEST_F(Player, PlayButtonResumesAPausedTuneAndRestartsAPlayingOne) {
  ASSERT_TRUE(music.play(alpha, false));
  sound::Channel* channel = music.channel;
  sound::Sound* first = music.sound;
  music.togglePause();
  EXPECT_TRUE(music.playOrResume());
  EXPECT_FALSE(paused());
  EXPECT_EQ(music.sound, first);  // resumed, not restarted
  EXPECT_TRUE(music.playOrResume());
  EXPECT_NE(music.sound, first);  // restarted: a new sound on the same channel
  EXPECT_EQ(music.channel, channel);
  EXPECT_TRUE(music.togglePause());
  EXPECT_TRUE(paused());
  EXPECT_TRUE(music.togglePause());
  EXPECT_FALSE(paused());
}

// The nameless tune plays with an empty nowPlaying, and stop declines while its channel keeps
// playing. A named tune played afterwards replaces it normally.
TEST_F(Player, NamelessTunePlaysButCannotBeStopped) {
  ASSERT_TRUE(music.play(nameless, false));
  EXPECT_EQ(music.nowPlaying, "");
  EXPECT_FALSE(music.stop());
  bool playing = false;
  music.channel->isPlaying(&playing);
  EXPECT_TRUE(playing);
  ASSERT_TRUE(music.play(alpha, false));
  EXPECT_EQ(music.nowPlaying, "ALPHA");
}

// Expected names are the file name up to its first dot, upper-cased. So my.song.xm gives MY,
// Tune-1.Mod gives TUNE-1, and .xm gives the empty string. Only entries whose section is exactly
// MUSIC count, so lower-case music and HIRES yield nothing. The first entry with the path wins
// (FIRST), and an unknown path gives an empty string.
TEST_F(Player, DisplayNames) {
  catalogue.artEntries = {
      tune("intro.mod", "p/intro.mod"),   tune("my.song.xm", "p/my.song.xm"), tune(".xm", "p/.xm"),
      tune("Tune-1.Mod", "p/Tune-1.Mod"), tune("noext", "p/noext"),           {"HIRES", "a", "pic.mod", "p/pic.mod"},
      {"music", "a", "low.mod", "p/low.mod"}, tune("first.mod", "p/same"),   tune("second.mod", "p/same"),
  };
  const std::pair<const char*, const char*> cases[] = {
      {"p/intro.mod", "INTRO"}, {"p/my.song.xm", "MY"}, {"p/.xm", ""},     {"p/Tune-1.Mod", "TUNE-1"},
      {"p/noext", "NOEXT"},     {"p/pic.mod", ""},      {"p/low.mod", ""}, {"p/same", "FIRST"},
      {"p/unknown.mod", ""},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(music.displayName(path), name) << path;
}

TEST_F(Player, StartRandomTriesEveryTuneOnceWrappingAround) {
  // Only the first tune plays: whichever tune the random start picks, the search wraps to it.
  std::vector<ZorArtEntry> entries = {tune("alpha.wav", alpha)};
  // Each broken tune gets its own empty file under its own name.
  for (int i = 0; i < 9; ++i) entries.push_back(tune("broken" + std::to_string(i) + ".mod", broken("broken" + std::to_string(i) + ".mod")));
  catalogue.artEntries = entries;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(music.startRandom());
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(music.currentPath, alpha);
  // At most one error line per broken tune: none is tried twice.
  size_t lines = 0;
  for (char c : out) lines += c == '\n';
  // Nine broken tunes bound the output at nine lines.
  EXPECT_LE(lines, 9u);

  // broken returns a non-empty path, so this always builds a MUSIC entry for the freshly written
  // empty x.mod. With only that tune, startRandom fails after exactly one error line.
  catalogue.artEntries = {broken("x.mod").empty() ? picture("x") : tune("x.mod", tempDir() + "/x.mod")};
  testing::internal::CaptureStdout();
  EXPECT_FALSE(music.startRandom());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), errorLine(sound::kErrFormat));
  // With no MUSIC entry at all, there is nothing to start.
  catalogue.artEntries = {picture("a.png")};
  EXPECT_FALSE(music.startRandom());
}

// ---- Controls: these need the region registry, fonts, screen and menu of the viewer. ----

constexpr int kButtonY = 674;

// The player with a dummy-video screen, a menu, the fixed regions and a small font whose
// glyphs are solid white blocks.
class Controls : public Player {
 protected:
  // The video driver is set before the subsystem starts. The background colour 20,30,90 is what
  // namePixels compares against. The font bitmap is solid white, and the black colour key has no
  // black to hide, so every glyph pixel of a drawn cell comes out white. The fixed regions are
  // registered so that clickButton finds the music buttons. The menu is put into the music section
  // after the base SetUp, and the screen starts as a copy of the background.
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    screen.surface = SDL_SetVideoMode(1024, 768, 32, SDL_SWSURFACE);
    ASSERT_NE(screen.surface, nullptr);
    screen.background = SDL_CreateRGBSurface(SDL_SWSURFACE, 1024, 768, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(screen.background, nullptr, SDL_MapRGB(screen.background->format, 20, 30, 90));
    const std::string fontPath = tempDir() + "/164.bmp";
    SDL_Surface* font = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 40, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(font, nullptr, SDL_MapRGB(font->format, 255, 255, 255));
    SDL_SaveBMP(font, fontPath.c_str());
    SDL_FreeSurface(font);
    screen.smallFont.load(fontPath, 16, 10, 4, 20);
    if (screen.smallFont.image) SDL_SetColorKey(screen.smallFont.image, SDL_SRCCOLORKEY, 0);
    auto& registry = RegionRegistry::instance();
    registry.reset();
    registry.registerFixedRegions();
    ZorApp::instance().screen = &screen;
    ZorApp::instance().menu = &menu;
    Player::SetUp();
    menu.level = 0;
    menu.section = kSectionMusic;
    blitAt(0, 0, screen.background, screen.surface);
  }
  void TearDown() override {
    Player::TearDown();
    ZorApp::instance().screen = nullptr;
    ZorApp::instance().menu = nullptr;
    SDL_FreeSurface(screen.background);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // Assumes a 32-bit surface: pitch is in bytes, so pitch / 4 is the row length in pixels.
  Uint32 pixel(int x, int y) const { return static_cast<Uint32*>(screen.surface->pixels)[y * screen.surface->pitch / 4 + x]; }
  // Pixels of the name line that differ from the background colour.
  int namePixels() const {
    // Scans eight 16-pixel cells across and 10 rows down from the name origin. A five-letter name
    // fills 5 * 160 = 800 of those pixels.
    const Uint32 back = SDL_MapRGB(screen.surface->format, 20, 30, 90);
    int count = 0;
    for (int y = musiclayout::kNameY; y < musiclayout::kNameY + 10; ++y) {
      for (int x = musiclayout::kNameX; x < musiclayout::kNameX + 16 * 8; ++x) count += pixel(x, y) != back;
    }
    return count;
  }

  ZorScreen screen;
  ZorMenu menu;  // registers the fixed regions, music buttons among them
};

struct ButtonCase {
  int x;
  bool taken;
  const char* current;  // tune after the click ("" = unchanged)
  bool paused;
  bool playing;  // nowPlaying still set
};

// Example trace: clicks land on row 674, inside the buttons' rows 666 to 682. Each case first
// plays gamma, so previous moves back past broken.mod to alpha. x = 760 falls in the dead pixel
// between the previous and play buttons.
TEST_F(Controls, ButtonsRunTheirActions) {
  const ButtonCase cases[] = {
      {750, true, "alpha.wav", false, true},  // previous
      {770, true, "gamma.wav", false, true},  // play: restart
      {790, true, "gamma.wav", true, true},   // pause
      {796, true, "gamma.wav", true, true},   // pause and stop overlap: pause wins
      {805, true, "gamma.wav", false, false}, // stop
      {820, true, ".xm", false, true},        // next (the nameless tune shows no name)
      {760, false, "gamma.wav", false, true}, // between previous and play: no button
      {700, false, "gamma.wav", false, true},
  };
  for (const ButtonCase& c : cases) {
    ASSERT_TRUE(music.play(gamma, false));
    testing::internal::CaptureStdout();
    EXPECT_EQ(music.clickButton(c.x, kButtonY), c.taken) << c.x;
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(music.currentPath, tempDir() + "/" + c.current) << c.x;
    EXPECT_EQ(paused(), c.paused) << c.x;
    // .xm has an empty display name, so its nowPlaying says nothing about playing.
    if (c.current == std::string(".xm")) continue;
    EXPECT_EQ(!music.nowPlaying.empty(), c.playing) << c.x;
  }
}

// At either end of the list, the step buttons decline the click. A fresh ZorMusic with nothing
// loaded still takes a stop click.
TEST_F(Controls, PreviousAndNextButtonsDeclineAtTheEnds) {
  ASSERT_TRUE(music.play(alpha, false));
  EXPECT_FALSE(music.clickButton(750, kButtonY));
  ASSERT_TRUE(music.play(nameless, false));
  EXPECT_FALSE(music.clickButton(820, kButtonY));
  // The nameless tune may decline stop, so either outcome is accepted.
  EXPECT_TRUE(music.stop() || music.nowPlaying.empty());
  ZorMusic silent;
  EXPECT_TRUE(silent.clickButton(805, kButtonY));  // stop with nothing playing takes the click
}

// The item region spans y 190 to 214 from x 186 with gamma's path. Outside the music section, a
// click only records clickedPath and plays nothing. x = 190 lies outside the region, while y = 400
// lies in the band but covers no item, so clickedPath becomes empty.
TEST_F(Controls, TuneClickOnlyInTheMusicSection) {
  RegionRegistry::instance().addArtistArtRegion(0, 190, 186, 214, gamma);
  ASSERT_EQ(RegionRegistry::instance().artistArtRegions.size(), 1u);
  menu.section = kSectionHires;
  EXPECT_FALSE(music.clickTune(300, 200));
  EXPECT_EQ(music.clickedPath, gamma);
  EXPECT_TRUE(music.currentPath.empty());
  menu.section = kSectionMusic;
  EXPECT_TRUE(music.clickTune(300, 200));
  EXPECT_EQ(music.currentPath, gamma);
  // Outside the list band nothing changes; inside it the path is replaced even by nothing.
  EXPECT_FALSE(music.clickTune(190, 200));
  EXPECT_EQ(music.clickedPath, gamma);
  EXPECT_FALSE(music.clickTune(300, 400));
  EXPECT_EQ(music.clickedPath, "");
}

TEST_F(Controls, NowPlayingNameIsDrawnAndRemoved) {
  ASSERT_TRUE(music.play(alpha, false));
  // Each letter of ALPHA fills a whole 16 by 10 cell; stop paints the name area back to the
  // background colour.
  EXPECT_EQ(namePixels(), 5 * 16 * 10);  // "ALPHA": five solid cells
  ASSERT_TRUE(music.stop());
  EXPECT_EQ(namePixels(), 0);
}

// Playing with the second argument true draws the name straight onto the current surface without
// restoring the background first, so the red elsewhere stays.
TEST_F(Controls, QuietNameDrawsOverWhateverIsOnScreen) {
  SDL_FillRect(screen.surface, nullptr, SDL_MapRGB(screen.surface->format, 200, 0, 0));
  ASSERT_TRUE(music.play(alpha, true));
  const Uint32 white = SDL_MapRGB(screen.surface->format, 255, 255, 255);
  EXPECT_EQ(pixel(musiclayout::kNameX, musiclayout::kNameY), white);
  EXPECT_EQ(pixel(10, 10), SDL_MapRGB(screen.surface->format, 200, 0, 0));  // not repainted
}

}  // namespace
