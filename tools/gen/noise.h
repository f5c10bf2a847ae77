#pragma once
#include <cstdint>

namespace gen {

// A small deterministic noise source (xorshift), so every run writes the same bytes.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state(seed | 1) {}  // xorshift never leaves zero
  // The next value, about -1 .. 1.
  double next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t state;
};

}  // namespace gen
