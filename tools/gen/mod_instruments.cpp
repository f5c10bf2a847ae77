#include "gen/mod_instruments.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "gen/noise.h"

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kLeadCycle = 32;
constexpr int kLowCycle = 64;


// Renders `length` samples of `shape` (values about -1..1) scaled to `peak` (of 127).
std::vector<int8_t> render(int length, double peak, const std::function<double(int)>& shape) {
  std::vector<double> raw(static_cast<size_t>(length));
  double top = 1e-9;
  for (int t = 0; t < length; ++t) {
    raw[static_cast<size_t>(t)] = shape(t);
    top = std::max(top, std::fabs(raw[static_cast<size_t>(t)]));
  }
  std::vector<int8_t> out(static_cast<size_t>(length));
  for (int t = 0; t < length; ++t) {
    const double v = std::round(raw[static_cast<size_t>(t)] / top * peak);
    out[static_cast<size_t>(t)] = static_cast<int8_t>(std::clamp(v, -127.0, 127.0));
  }
  return out;
}

// A band-limited saw-like wave from `harmonics` partials, `phase` in cycles.
double softSaw(double phase, int harmonics, double brightness) {
  double sum = 0;
  for (int h = 1; h <= harmonics; ++h) sum += std::sin(2 * kPi * h * phase) / std::pow(h, brightness);
  return sum;
}

ModSample pluck() {
  ModSample s{"pluck", {}, 64, 0, 0};
  s.data = render(6000, 110, [](int t) {
    const double phase = static_cast<double>(t % kLeadCycle) / kLeadCycle;
    double sum = 0;
    // Upper partials die away first, as on a plucked string.
    for (int h = 1; h <= 9; ++h) sum += std::sin(2 * kPi * h * phase) / h * std::exp(-t * h / 2600.0);
    return sum * std::exp(-t / 2200.0) * std::min(1.0, t / 6.0);
  });
  s.data[0] = s.data[1] = 0;
  return s;
}

ModSample bass() {
  // An attack of 8 bright cycles, then 32 steady cycles that loop.
  constexpr int attack = 8 * kLowCycle, loop = 32 * kLowCycle;
  ModSample s{"bass", {}, 44, attack, loop};
  s.data = render(attack + loop, 118, [](int t) {
    const double phase = static_cast<double>(t % kLowCycle) / kLowCycle;
    const double bite = t < attack ? 1.0 - static_cast<double>(t) / attack : 0.0;
    return softSaw(phase, 7, 1.6) + 0.6 * bite * softSaw(phase, 14, 1.0) + 0.5 * std::sin(2 * kPi * phase);
  });
  return s;
}

ModSample kick() {
  ModSample s{"kick", {}, 50, 0, 0};
  double phase = 0;
  s.data = render(2600, 124, [&phase](int t) {
    // Played at C-2: the pitch falls from about 160 Hz to 48 Hz.
    const double hz = 48 + 112 * std::exp(-t / 260.0);
    phase += hz / kModC2Rate;
    return std::sin(2 * kPi * phase) * std::exp(-t / 1100.0) * std::min(1.0, t / 4.0);
  });
  s.data[0] = s.data[1] = 0;
  return s;
}

ModSample snare() {
  // Made for playing at C-3 (twice the C-2 rate).
  ModSample s{"snare", {}, 50, 0, 0};
  Noise noise(0x5EED1234u);
  s.data = render(3600, 112, [&noise](int t) {
    const double body = std::sin(2 * kPi * 185.0 * t / (2 * kModC2Rate)) * std::exp(-t / 500.0);
    return 0.75 * noise.next() * std::exp(-t / 900.0) + 0.6 * body;
  });
  s.data[0] = s.data[1] = 0;
  return s;
}

ModSample hat() {
  ModSample s{"hat", {}, 34, 0, 0};
  Noise noise(0xC0FFEE11u);
  double last = 0;
  s.data = render(1400, 90, [&noise, &last](int t) {
    const double n = noise.next();
    const double high = n - last;  // a first difference keeps only the hiss
    last = n;
    return high * std::exp(-t / 260.0);
  });
  s.data[0] = s.data[1] = 0;
  return s;
}

ModSample pad() {
  // Three saws 128, 127 and 129 cycles long in one loop: a slow chorus that loops cleanly.
  constexpr int length = 128 * kLowCycle;
  ModSample s{"pad", {}, 38, 0, length};
  s.data = render(length, 100, [](int t) {
    const double base = static_cast<double>(t) / length;
    return softSaw(base * 128, 5, 1.4) + softSaw(base * 127, 5, 1.4) + softSaw(base * 129, 5, 1.4);
  });
  return s;
}

ModSample square() {
  constexpr int length = 64 * kLeadCycle;
  ModSample s{"square", {}, 44, 0, length};
  s.data = render(length, 80, [](int t) {
    const double phase = static_cast<double>(t % kLeadCycle) / kLeadCycle;
    double sum = 0;  // odd partials only: a soft square
    for (int h = 1; h <= 11; h += 2) sum += std::sin(2 * kPi * h * phase) / h;
    return sum;
  });
  return s;
}

ModSample bell() {
  ModSample s{"bell", {}, 62, 0, 0};
  s.data = render(8000, 105, [](int t) {
    const double phase = static_cast<double>(t % kLeadCycle) / kLeadCycle;
    // Whole-number partials keep the pitch; the 4th and 7th ring out like a small bell.
    return (std::sin(2 * kPi * phase) + 0.5 * std::sin(2 * kPi * 4 * phase) * std::exp(-t / 1500.0) +
            0.3 * std::sin(2 * kPi * 7 * phase) * std::exp(-t / 700.0)) *
           std::exp(-t / 3000.0) * std::min(1.0, t / 4.0);
  });
  s.data[0] = s.data[1] = 0;
  return s;
}

}  // namespace

std::vector<ModSample> modInstruments() { return {pluck(), bass(), kick(), snare(), hat(), pad(), square(), bell()}; }

}  // namespace gen
