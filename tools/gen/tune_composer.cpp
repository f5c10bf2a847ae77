/*
 * Turns a TuneRecipe into a ModSong: Composer builds one pattern per distinct section kind plus an
 * order list that indexes them, so repeated sections share a pattern. Each pattern is four bars of
 * sixteen rows. Drums, bass and a pad chord are written bar by bar, then a lead melody is laid
 * over all four bars using a Dice seeded from the recipe, and tempo effects go on row 0 last. Dice
 * is the only source of chance, so the same recipe gives the same song.
 */
#include "gen/tune_composer.h"

#include <algorithm>
#include <cstdlib>

#include "gen/mod_instruments.h"

namespace gen {
namespace {

constexpr int kStepsPerBar = 16;
constexpr int kBars = 4;
constexpr int kDrumChannel = 0, kBassChannel = 1, kLeadChannel = 2, kChordChannel = 3;
constexpr int kEffectArpeggio = 0x0, kEffectTempo = 0xF;
constexpr int kKickNote = 12, kSnareNote = 24, kHatNote = 27;
constexpr int kLowestLead = -2, kHighestLead = 9;  // melody range in scale degrees
constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};

// Melody rhythms, one bar each: x starts a note.
const std::array<const char*, 6> kRhythms = {
    "x---x---x-x-x---", "x-x---x-x---x---", "x---x-x---x-x-x-",
    "x-----x-x---x---", "x-x-x-x-x---x---", "x--x--x---x-x---",
};
const char* const kEndingRhythm = "x---x---x-------";

// A linear congruential generator; the seed is scrambled first, so seed 0 starts from state 1.
// below takes the upper bits modulo n, giving 0..n-1 for positive n.
class Dice {
 public:
  explicit Dice(uint32_t seed) : state(seed * 2654435761u + 1) {}
  int below(int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 16) % static_cast<uint32_t>(n));
  }

 private:
  uint32_t state;
};

class Composer {
 public:
  explicit Composer(const TuneRecipe& recipe) : recipe(recipe), scale(recipe.minor ? kMinor : kMajor) {}

  ModSong compose() {
    ModSong song;
    song.title = recipe.title;
    song.samples = modInstruments();
    // One pattern per kind of section, in the order of first use.
    std::vector<TuneSection> kinds;
    // Example: form Intro, VerseA, VerseA, VerseB gives three patterns and order 0, 1, 1, 2.
    for (TuneSection section : recipe.form) {
      auto found = std::find(kinds.begin(), kinds.end(), section);
      if (found == kinds.end()) {
        kinds.push_back(section);
        song.patterns.push_back(pattern(section));
        // push_back may reallocate and invalidate found, so it is taken again from the new end.
        found = kinds.end() - 1;
      }
      song.order.push_back(static_cast<int>(found - kinds.begin()));
    }
    return song;
  }

 private:
  // Semitones above the tonic of a scale degree (any integer, octaves included).
  int semitones(int degree) const {
    // Floor division, so negative degrees fall in the octave below. Degree -2 gives octave -1 and
    // index 5, which is -12 + 8 = -4 in minor. Degree 9 gives 12 + scale[2].
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    return 12 * octave + scale[static_cast<size_t>(degree - 7 * octave)];
  }

  ModPattern pattern(TuneSection section) {
    ModPattern p;
    const bool drums = section != TuneSection::kBreak;
    const bool lead = section != TuneSection::kIntro;
    for (int bar = 0; bar < kBars; ++bar) {
      const int chord = recipe.progression[static_cast<size_t>(bar)];
      const bool lastBar = bar == kBars - 1;
      if (drums) {
        // Only the last bar of a B verse uses the fill; every other bar repeats the main beat.
        const std::string& beat = lastBar && section == TuneSection::kVerseB ? recipe.fill : recipe.drums;
        addDrums(p, bar, section == TuneSection::kIntro ? thinned(beat) : beat);
      }
      if (section != TuneSection::kBreak) addBass(p, bar, chord);
      addChord(p, bar, chord);
    }
    // A B verse reseeds the dice, so its melody differs from A's but can still be reproduced.
    if (lead) addMelody(p, section == TuneSection::kVerseB ? recipe.seed + 17 : recipe.seed);
    // Set after the parts because addBass assigns whole cells, which would zero an earlier effect.
    // The same effect code carries ticks per row on the bass channel and bpm on the lead channel.
    p.rows[0][kBassChannel].effect = kEffectTempo;
    p.rows[0][kBassChannel].param = recipe.speed;
    p.rows[0][kLeadChannel].effect = kEffectTempo;
    p.rows[0][kLeadChannel].param = recipe.bpm;
    return p;
  }

  // The intro keeps only the kick and the hats.
  static std::string thinned(std::string beat) {
    std::replace(beat.begin(), beat.end(), 's', 'h');
    return beat;
  }

  static void addDrums(ModPattern& p, int bar, const std::string& beat) {
    // Reads at most sixteen characters. A shorter string leaves the later rows empty, and any
    // character other than k, s or h leaves the cell untouched.
    for (int step = 0; step < kStepsPerBar && step < static_cast<int>(beat.size()); ++step) {
      ModCell& cell = p.rows[static_cast<size_t>(bar * kStepsPerBar + step)][kDrumChannel];
      switch (beat[static_cast<size_t>(step)]) {
        case 'k': cell = {kKickNote, kInstKick, 0, 0}; break;
        case 's': cell = {kSnareNote, kInstSnare, 0, 0}; break;
        case 'h': cell = {kHatNote, kInstHat, 0, 0}; break;
        default: break;
      }
    }
  }

  void addBass(ModPattern& p, int bar, int chord) const {
    // The root is reduced to 0..11. The fifth is the scale interval four degrees up: 7 on a major
    // tonic, but 6 on the major seventh degree (17 - 11).
    const int root = (recipe.key + semitones(chord)) % 12;
    const int fifth = semitones(chord + 4) - semitones(chord);
    for (int step = 0; step < kStepsPerBar && step < static_cast<int>(recipe.bass.size()); ++step) {
      int note = kNoNote;
      switch (recipe.bass[static_cast<size_t>(step)]) {
        case 'r': note = root; break;
        case 'f': note = root + fifth; break;
        case 'o': note = root + 12; break;
        default: break;
      }
      if (note != kNoNote) p.rows[static_cast<size_t>(bar * kStepsPerBar + step)][kBassChannel] = {note, kInstBass, 0, 0};
    }
  }

  // The chord: its root held on the pad, third and fifth by the tracker's arpeggio.
  void addChord(ModPattern& p, int bar, int chord) const {
    const int root = 12 + (recipe.key + semitones(chord)) % 12;
    const int third = semitones(chord + 2) - semitones(chord);
    const int fifth = semitones(chord + 4) - semitones(chord);
    for (int step = 0; step < kStepsPerBar; ++step) {
      ModCell& cell = p.rows[static_cast<size_t>(bar * kStepsPerBar + step)][kChordChannel];
      // Only the first row strikes the pad. Every row repeats the arpeggio, so it keeps cycling
      // while the note rings.
      if (step == 0) {
        cell.note = root;
        cell.sample = kInstPad;
      }
      cell.effect = kEffectArpeggio;
      // The third goes in the high nibble and the fifth in the low one; a major tonic gives 4 and
      // 7, so 0x47.
      cell.param = (third << 4) | fifth;
    }
  }

  // The chord tone (in degrees) nearest to `near`, ties and neighbours picked by the dice.
  int chordTone(Dice& dice, int chord, int near) const {
    int best = chord, bestDistance = 1000;
    for (int octave = -2; octave <= 2; ++octave) {
      for (int tone : {0, 2, 4}) {
        const int degree = chord + tone + 7 * octave;
        if (degree < kLowestLead || degree > kHighestLead) continue;
        // Each degree of distance costs two and the dice adds 0 to 2. A tone one degree farther
        // can win only on a tie when it is examined first. If no candidate is in range, the chord
        // degree itself is returned.
        const int distance = std::abs(degree - near) * 2 + dice.below(3);
        if (distance < bestDistance) {
          best = degree;
          bestDistance = distance;
        }
      }
    }
    return best;
  }

  int stepFrom(Dice& dice, int degree) const {
    static constexpr std::array<int, 8> kMoves = {-2, -1, -1, -1, 1, 1, 1, 2};
    const int next = degree + kMoves[static_cast<size_t>(dice.below(static_cast<int>(kMoves.size())))];
    // Single steps are three times as likely as leaps. A move that leaves the range is mirrored,
    // so from 9 a +2 lands on 7.
    return next < kLowestLead || next > kHighestLead ? degree - (next - degree) : next;
  }

  // A four-bar phrase: a one-bar motif, an answer, the motif over the third chord, a close.
  void addMelody(ModPattern& p, uint32_t seed) const {
    Dice dice(seed);
    const char* motifRhythm = kRhythms[static_cast<size_t>(dice.below(static_cast<int>(kRhythms.size())))];
    const char* answerRhythm = kRhythms[static_cast<size_t>(dice.below(static_cast<int>(kRhythms.size())))];
    std::vector<int> motif;
    int degree = chordTone(dice, recipe.progression[0], 4);
    for (int bar = 0; bar < kBars; ++bar) {
      const int chord = recipe.progression[static_cast<size_t>(bar)];
      // Bar 2 reuses the motif rhythm, so each of its notes has a motif entry to transpose.
      const char* rhythm = bar == 3 ? kEndingRhythm : (bar == 1 ? answerRhythm : motifRhythm);
      size_t noteIndex = 0;
      for (int step = 0; step < kStepsPerBar; ++step) {
        if (rhythm[step] != 'x') continue;
        if (bar == 2 && noteIndex < motif.size()) {
          degree = motif[noteIndex] + chord - recipe.progression[0];  // the motif, moved to this chord
          // Only a downbeat note is pulled onto the new chord's tones.
          if (step == 0) degree = chordTone(dice, chord, degree);
          degree = std::clamp(degree, kLowestLead, kHighestLead);
        } else if (bar == 3 && rhythm[step + 1] == '-' && step >= 8) {
          degree = chordTone(dice, 0, degree);  // close on the tonic chord
        } else {
          // Notes on steps 0 and 8 snap to a chord tone near the previous note; the others step
          // from it.
          degree = step % 8 == 0 ? chordTone(dice, chord, degree) : stepFrom(dice, degree);
        }
        if (bar == 0) motif.push_back(degree);
        ++noteIndex;
        // Folded by octaves into 12..kModNotes-1. With key 0, major, degree -2 gives 12 - 3 = 9,
        // which is raised to 21.
        int note = 12 + recipe.key + semitones(degree);
        while (note >= kModNotes) note -= 12;
        while (note < 12) note += 12;
        ModCell& cell = p.rows[static_cast<size_t>(bar * kStepsPerBar + step)][kLeadChannel];
        cell.note = note;
        cell.sample = recipe.lead;
      }
    }
  }

  // Held by reference, so the recipe must outlive the Composer; scale refers to one of the static
  // tables.
  const TuneRecipe& recipe;
  const std::array<int, 7>& scale;
};

}  // namespace

ModSong composeTune(const TuneRecipe& recipe) { return Composer(recipe).compose(); }

}  // namespace gen
