/*
 * Writes the MUSIC section of the demo issue. writeMusicSection walks demoTunes, makes the
 * MUSIC/<artist> folder for each tune and hands the file name to writeDemoTune. For the four
 * modules, writeDemoTune picks a tracker recipe, which composeTune turns into a song and
 * modFileBytes packs. For the two loops it picks synthesis settings. The first failure stops the
 * walk, and files already written stay.
 */
#include "gen/music.h"

#include <filesystem>

#include "gen/mod_instruments.h"
#include "gen/mod_writer.h"
#include "gen/tune_composer.h"
#include "gen/tune_loop.h"

namespace gen {
namespace {

using S = TuneSection;

// Section orders shared by the recipes: six sections in the long form, five in the short one.
const std::vector<S> kLongForm = {S::kIntro, S::kVerseA, S::kVerseB, S::kVerseA, S::kBreak, S::kVerseB};
const std::vector<S> kShortForm = {S::kIntro, S::kVerseA, S::kVerseB, S::kBreak, S::kVerseA};

TuneRecipe nightdrive() {
  TuneRecipe r;
  r.title = "night drive";
  r.key = 4;  // E minor
  r.minor = true;
  r.progression = {0, 5, 2, 6};
  r.bpm = 118;
  r.seed = 7;
  r.lead = kInstPluck;
  // The drum, fill and bass strings of every recipe are 16 characters long; composeTune reads
  // them.
  r.drums = "k-h-s-h-k-k-s-h-";
  r.fill = "k-h-s-h-k-s-ssss";
  r.bass = "r-r-o-r-r-r-o-f-";
  r.form = kLongForm;
  return r;
}

TuneRecipe glasswave() {
  TuneRecipe r;
  r.title = "glass wave";
  r.key = 2;  // D minor
  r.minor = true;
  r.progression = {0, 3, 6, 2};
  r.bpm = 104;
  r.seed = 31;
  r.lead = kInstBell;
  r.drums = "k---s---k-k-s--h";
  r.fill = "k---s---k-s-s-ss";
  r.bass = "r---r-f-r---o---";
  r.form = kShortForm;
  return r;
}

TuneRecipe pinecone() {
  TuneRecipe r;
  r.title = "pinecone";
  r.key = 5;  // F major
  r.minor = false;
  r.progression = {0, 4, 5, 3};
  r.bpm = 138;
  r.seed = 12;
  r.lead = kInstSquare;
  r.drums = "k-hhs-hhk-hhs-hh";
  r.fill = "k-hhs-hhs-s-ssss";
  r.bass = "r-o-r-o-r-o-f-o-";
  r.form = kLongForm;
  return r;
}

TuneRecipe sunhop() {
  TuneRecipe r;
  r.title = "sun hop";
  r.key = 0;  // C major
  r.minor = false;
  r.progression = {0, 5, 3, 4};
  r.bpm = 126;
  r.seed = 5;
  r.lead = kInstPluck;
  r.drums = "k-h-s--kk-h-s-h-";
  r.fill = "k-h-s--kk-s-s-ss";
  r.bass = "r--r--o-r--r-fo-";
  r.form = kShortForm;
  return r;
}

// A song over the module limits gives empty bytes, so false is returned before any file is opened.
bool writeModule(const TuneRecipe& recipe, const std::string& path) {
  const std::vector<uint8_t> bytes = modFileBytes(composeTune(recipe));
  return !bytes.empty() && writeBytes(path, bytes);
}

}  // namespace

std::vector<DemoTune> demoTunes() {
  return {
      {"vektorfox", "nightdrive.mod"}, {"vektorfox", "glasswave.mod"}, {"mellowbit", "pinecone.mod"},
      {"mellowbit", "sunhop.mod"},     {"dustmoth", "ember.flac"},     {"dustmoth", "lowtide.ogg"},
  };
}

// Names must match demoTunes exactly; any other name returns false without touching `path`.
bool writeDemoTune(const std::string& file, const std::string& path) {
  if (file == "nightdrive.mod") return writeModule(nightdrive(), path);
  if (file == "glasswave.mod") return writeModule(glasswave(), path);
  if (file == "pinecone.mod") return writeModule(pinecone(), path);
  if (file == "sunhop.mod") return writeModule(sunhop(), path);
  if (file == "ember.flac") return writeLoop(path, synthesiseLoop({90, 2, 3, false}), LoopFormat::kFlac);
  if (file == "lowtide.ogg") return writeLoop(path, synthesiseLoop({80, 7, 9, true}), LoopFormat::kOggVorbis);
  return false;
}

bool writeMusicSection(const std::string& magDir) {
  for (const DemoTune& tune : demoTunes()) {
    const std::filesystem::path folder = std::filesystem::path(magDir) / "MUSIC" / tune.artist;
    std::error_code error;
    // This overload reports through `error` rather than throwing, and an existing folder is not an
    // error.
    std::filesystem::create_directories(folder, error);
    if (error || !writeDemoTune(tune.file, (folder / tune.file).string())) return false;
  }
  return true;
}

}  // namespace gen
