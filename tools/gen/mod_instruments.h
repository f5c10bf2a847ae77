#pragma once
#include "gen/mod_writer.h"

// Synthesised 8-bit instruments of the demo modules. Tonal samples hold a whole number of
// cycles: 32 bytes per cycle for leads (about C4 at C-2), 64 for bass and pad (about C3).
namespace gen {

enum ModInstrument {
  kInstPluck = 1,
  kInstBass,
  kInstKick,
  kInstSnare,
  kInstHat,
  kInstPad,
  kInstSquare,
  kInstBell,
  kInstrumentCount = kInstBell
};

// The full instrument set, in ModInstrument order (sample n is element n - 1).
std::vector<ModSample> modInstruments();

}  // namespace gen
