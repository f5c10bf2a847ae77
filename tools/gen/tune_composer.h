#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gen/mod_writer.h"

// Composes a four-channel module from a short recipe: drums, bass, an arpeggiated chord
// and a lead melody over a four-bar chord progression.
namespace gen {

enum class TuneSection { kIntro, kVerseA, kVerseB, kBreak };

struct TuneRecipe {
  std::string title;
  int key = 0;                     // tonic, semitones above C (0..7 keeps the lead in range)
  bool minor = false;
  std::array<int, 4> progression;  // scale degree of each bar's chord (0 = tonic)
  int speed = 6;                   // ticks per row
  int bpm = 125;
  uint32_t seed = 1;
  int lead = 1;                    // instrument of the melody
  std::string drums;               // 16 steps per bar: k kick, s snare, h hat, - nothing
  std::string fill;                // the drums of the last bar of a B verse
  std::string bass;                // 16 steps: r root, f fifth, o octave, - nothing
  std::vector<TuneSection> form;
};

ModSong composeTune(const TuneRecipe& recipe);

}  // namespace gen
