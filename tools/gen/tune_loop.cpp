/*
 * Synthesises a seamless eight-bar stereo loop and writes it as FLAC or Ogg Vorbis. Band renders
 * drums, bass, electric-piano chords, optional bells and a lead phrase into a LoopBuffer whose
 * writes wrap modulo its length, so tails that run past the end sound at the start. finish then
 * adds a wrapping echo and scales everything to one peak. writeLoop encodes through libsndfile;
 * for Ogg it reads the file back, stamps a fixed stream serial into every page and recomputes the
 * page checksums.
 */
#include "gen/tune_loop.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "gen/mod_writer.h"

#include "gen/noise.h"

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 8;
constexpr float kPeak = 0.85f;

struct Note {
  double beat;      // start, in beats from the loop's start
  double length;    // in beats
  int pitch;        // semitones above the tonic at octave 4
};

// The lead phrase over bars 1 to 4 (tonic minor: i, VI, III, VII).
const std::array<Note, 19> kPhrase = {{
    {0, 1, 7}, {1, 0.5, 3}, {1.5, 0.5, 5}, {2, 1.5, 7}, {3.5, 0.5, 12},
    {4, 1, 10}, {5, 1, 8}, {6, 0.5, 7}, {6.5, 1.5, 5},
    {8, 1, 3}, {9, 0.5, 7}, {9.5, 1, 10}, {10.5, 0.5, 7}, {11, 1, 5},
    {12, 1.5, 2}, {13.5, 0.5, 5}, {14, 1, 2}, {15, 0.5, 0}, {15.5, 0.5, -2},
}};
// Chord roots and qualities per bar (semitones above the tonic; minor or major third).
const std::array<int, 4> kChordRoots = {0, 8, 3, 10};
const std::array<bool, 4> kChordMinor = {true, false, false, false};

// Equal temperament around 440 Hz: +12 doubles the frequency and -12 halves it.
double midiHz(double semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }


// A stereo buffer that wraps: whatever rings past the end sounds at the start, so the loop is seamless.
class LoopBuffer {
 public:
  explicit LoopBuffer(size_t frames) : left(frames), right(frames) {}
  // pan runs from -1 (left only) to 1 (right only); at 0 both sides get the full value.
  void add(size_t frame, double value, double pan) {
    const size_t i = frame % left.size();
    left[i] += static_cast<float>(value * (1.0 - pan));
    right[i] += static_cast<float>(value * (1.0 + pan));
  }
  size_t frames() const { return left.size(); }
  std::vector<float> left, right;
};

class Band {
 public:
  // Members are initialised in declaration order, so beatFrames is ready before loop uses it to
  // size 32 beats. At 120 bpm one beat is half a second of frames.
  Band(const LoopRecipe& recipe)
      : recipe(recipe), beatFrames(kLoopRate * 60.0 / recipe.bpm),
        loop(static_cast<size_t>(std::lround(beatFrames * kBeatsPerBar * kBars))), noise(recipe.seed) {}

  std::vector<float> play() {
    for (int bar = 0; bar < kBars; ++bar) {
      // The four-chord progression plays twice; bells join only in the second half.
      const int chord = bar % 4;
      drums(bar);
      bass(bar, chord);
      keys(bar, chord);
      if (recipe.bells && bar >= 4) bells(bar, chord);
    }
    for (const Note& n : kPhrase) lead(n.beat, n.length, n.pitch, 0.24);
    // The repeat starts at beat 16 and is quieter. It is an octave higher except in its last bar
    // (beats 12 onward), and its tails wrap into the loop's start.
    for (const Note& n : kPhrase) lead(n.beat + 16, n.length, n.pitch + (n.beat >= 12 ? 0 : 12), 0.16);
    return finish();
  }

 private:
  // Converts beats to frames with rounding, so events in different parts land on the same frame.
  size_t at(double beat) const { return static_cast<size_t>(std::lround(beat * beatFrames)); }
  double tonicHz(int semitones, int octave) const {
    // C lies 9 semitones below A, so key 0, semitones 0 at octave 4 gives about 261.6 Hz; each
    // octave moves the pitch by 12 semitones.
    return midiHz(recipe.key + semitones - 9 + 12.0 * (octave - 4));
  }

  void drums(int bar) {
    const double b = bar * kBeatsPerBar;
    for (double k : {0.0, 1.5, 2.0}) kick(b + k);
    for (double s : {1.0, 3.0}) snare(b + s);
    // Eight hats per bar on eighth notes; off-beats are 0.08 beat late and softer.
    for (int e = 0; e < 8; ++e) hat(b + e * 0.5 + (e % 2 ? 0.08 : 0.0), e % 2 ? 0.05 : 0.08);
  }

  void kick(double beat) {
    double phase = 0;
    const size_t start = at(beat);
    for (int t = 0; t < kLoopRate / 3; ++t) {
      const double sec = static_cast<double>(t) / kLoopRate;
      // Pitch falls from 135 Hz toward 45 Hz. Accumulating phase, rather than multiplying
      // frequency by time, keeps the sweep continuous.
      phase += (45.0 + 90.0 * std::exp(-sec * 30.0)) / kLoopRate;
      loop.add(start + t, 0.42 * std::sin(2 * kPi * phase) * std::exp(-sec * 9.0), 0.0);
    }
  }

  void snare(double beat) {
    const size_t start = at(beat);
    for (int t = 0; t < kLoopRate / 4; ++t) {
      const double sec = static_cast<double>(t) / kLoopRate;
      const double tone = std::sin(2 * kPi * 180.0 * sec) * std::exp(-sec * 30.0);
      // The noise decays more slowly than the 180 Hz body. Each hit draws fresh values from the
      // shared generator, so the call order decides which noise each hit gets.
      loop.add(start + t, 0.22 * (noise.next() * std::exp(-sec * 16.0) + 0.8 * tone), 0.05);
    }
  }

  void hat(double beat, double level) {
    const size_t start = at(beat);
    double last = 0;
    for (int t = 0; t < kLoopRate / 20; ++t) {
      const double n = noise.next();
      // Differencing successive noise values tilts the sound toward high frequencies; each hat
      // lasts a twentieth of a second.
      loop.add(start + t, level * (n - last) * std::exp(-t / 600.0), 0.3);
      last = n;
    }
  }

  void bass(int bar, int chord) {
    const double b = bar * kBeatsPerBar;
    const double hz = tonicHz(kChordRoots[static_cast<size_t>(chord)], 2);
    for (const auto& [beat, length] : {std::pair{0.0, 1.4}, std::pair{1.5, 0.4}, std::pair{2.0, 1.8}}) {
      const size_t start = at(b + beat);
      const int frames = static_cast<int>(length * beatFrames);
      for (int t = 0; t < frames; ++t) {
        const double sec = static_cast<double>(t) / kLoopRate;
        // A 200-frame fade-in and a 400-frame fade-out prevent clicks, and tanh rounds the sine
        // toward a square.
        const double env = std::min(1.0, t / 200.0) * std::min(1.0, (frames - t) / 400.0);
        const double s = std::sin(2 * kPi * hz * sec);
        loop.add(start + t, 0.22 * env * std::tanh(1.8 * s), 0.0);
      }
    }
  }

  // An electric-piano chord (two-operator FM) on the one and the and-of-two.
  void keys(int bar, int chord) {
    const int root = kChordRoots[static_cast<size_t>(chord)];
    // Root, minor or major third, and fifth, panned left, centre and right.
    const std::array<int, 3> tones = {root, root + (kChordMinor[static_cast<size_t>(chord)] ? 3 : 4), root + 7};
    for (double beat : {0.0, 1.5}) {
      const size_t start = at(bar * kBeatsPerBar + beat);
      for (size_t v = 0; v < tones.size(); ++v) {
        const double hz = tonicHz(tones[v], 3);
        const double pan = (static_cast<double>(v) - 1.0) * 0.35;
        // Each voice rings for 2.2 beats, so the chord on 1.5 overlaps the first one and the last
        // bar's tail wraps to the start.
        for (int t = 0; t < static_cast<int>(beatFrames * 2.2); ++t) {
          const double sec = static_cast<double>(t) / kLoopRate;
          // The modulation depth decays faster than the note, so the attack is bright and the tail
          // is close to a sine.
          const double mod = 1.3 * std::exp(-sec * 6.0) * std::sin(2 * kPi * hz * sec);
          loop.add(start + t, 0.07 * std::exp(-sec * 1.6) * std::sin(2 * kPi * hz * sec + mod), pan);
        }
      }
    }
  }

  void bells(int bar, int chord) {
    const int root = kChordRoots[static_cast<size_t>(chord)];
    // A sixteenth-note arpeggio of root, fifth and third an octave up, then the root two octaves
    // up, alternating sides.
    const std::array<int, 4> pattern = {root + 12, root + 19, root + 15 + (kChordMinor[static_cast<size_t>(chord)] ? 0 : 1), root + 24};
    for (int s = 0; s < 16; ++s) {
      const size_t start = at(bar * kBeatsPerBar + s * 0.25);
      const double hz = tonicHz(pattern[static_cast<size_t>(s % 4)], 3);
      for (int t = 0; t < kLoopRate / 3; ++t) {
        const double sec = static_cast<double>(t) / kLoopRate;
        const double v = std::sin(2 * kPi * hz * sec) + 0.3 * std::sin(2 * kPi * 3.0 * hz * sec) * std::exp(-sec * 12);
        loop.add(start + t, 0.035 * v * std::exp(-sec * 8.0), s % 2 ? 0.5 : -0.5);
      }
    }
  }

  // A soft triangle lead with a late vibrato.
  void lead(double beat, double length, int pitch, double level) {
    const size_t start = at(beat);
    const int frames = static_cast<int>(length * beatFrames);
    const double hz = tonicHz(pitch, 4);
    double phase = 0;
    for (int t = 0; t < frames + kLoopRate / 10; ++t) {
      const double sec = static_cast<double>(t) / kLoopRate;
      // A vibrato depth of 0.4 percent that fades in over the first third of a second.
      const double vibrato = 1.0 + 0.004 * std::sin(2 * kPi * 5.5 * sec) * std::min(1.0, sec * 3.0);
      phase += hz * vibrato / kLoopRate;
      // phase minus its nearest integer lies in -0.5..0.5, which this maps onto a triangle from -1
      // to 1.
      const double tri = 2.0 * std::fabs(2.0 * (phase - std::floor(phase + 0.5))) - 1.0;
      // After the written length, the note decays for another tenth of a second.
      const double env = std::min(1.0, t / 300.0) * (t < frames ? 1.0 : std::exp(-(t - frames) / 1500.0));
      loop.add(start + t, level * env * tri, -0.15);
    }
  }

  std::vector<float> finish() {
    // A circular echo (the delay wraps too), then one gain for the whole loop.
    const size_t n = loop.frames();
    // The echo arrives three quarters of a beat late from the opposite channel; indexing modulo n
    // lets the start echo the end.
    const size_t delay = static_cast<size_t>(beatFrames * 0.75);
    std::vector<float> out(n * 2);
    // Starts above zero so a silent loop does not divide by zero.
    float top = 1e-6f;
    for (size_t i = 0; i < n; ++i) {
      const size_t d = (i + n - delay) % n;
      out[2 * i] = loop.left[i] + 0.25f * loop.right[d];
      out[2 * i + 1] = loop.right[i] + 0.25f * loop.left[d];
      top = std::max({top, std::fabs(out[2 * i]), std::fabs(out[2 * i + 1])});
    }
    // One gain for every sample keeps the balance of the mix and puts the loudest sample at 0.85.
    for (float& v : out) v *= kPeak / top;
    return out;
  }

  const LoopRecipe& recipe;
  double beatFrames;
  LoopBuffer loop;
  Noise noise;
};

// Ogg page checksum: CRC-32, polynomial 0x04C11DB7, most significant bit first, no inversion.
uint32_t oggCrc(const uint8_t* data, size_t length) {
  // Taken over the whole page with its checksum field zeroed, which fixOggSerial does first.
  uint32_t crc = 0;
  for (size_t i = 0; i < length; ++i) {
    crc ^= static_cast<uint32_t>(data[i]) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

// libsndfile picks a random stream serial; set a fixed one in every page and re-sign the pages.
bool fixOggSerial(std::vector<uint8_t>& bytes, uint32_t serial) {
  // Page header offsets: capture pattern, stream serial, checksum, segment count. The segment
  // table follows the 27-byte header, and the body length is the sum of its entries.
  constexpr size_t kHeader = 27, kSerialAt = 14, kCrcAt = 22, kSegmentsAt = 26;
  size_t at = 0;
  while (at < bytes.size()) {
    // A truncated or non-Ogg page returns false, possibly after earlier pages were already
    // rewritten; an empty buffer returns true.
    if (bytes.size() - at < kHeader || std::string(bytes.begin() + at, bytes.begin() + at + 4) != "OggS") return false;
    const size_t segments = bytes[at + kSegmentsAt];
    if (bytes.size() - at < kHeader + segments) return false;
    size_t body = 0;
    for (size_t s = 0; s < segments; ++s) body += bytes[at + kHeader + s];
    const size_t length = kHeader + segments + body;
    if (bytes.size() - at < length) return false;
    for (size_t k = 0; k < 4; ++k) {
      // The serial and checksum are stored least significant byte first.
      bytes[at + kSerialAt + k] = static_cast<uint8_t>(serial >> (8 * k));
      bytes[at + kCrcAt + k] = 0;
    }
    const uint32_t crc = oggCrc(&bytes[at], length);
    for (size_t k = 0; k < 4; ++k) bytes[at + kCrcAt + k] = static_cast<uint8_t>(crc >> (8 * k));
    at += length;
  }
  return true;
}

// Appends the file's bytes and returns false only when the file cannot be opened.
bool readAll(const std::string& path, std::vector<uint8_t>* bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  int c = 0;
  while ((c = std::fgetc(file)) != EOF) bytes->push_back(static_cast<uint8_t>(c));
  std::fclose(file);
  return true;
}

}  // namespace

std::vector<float> synthesiseLoop(const LoopRecipe& recipe) { return Band(recipe).play(); }

bool writeLoop(const std::string& path, const std::vector<float>& stereo, LoopFormat format) {
  SF_INFO info{};
  info.samplerate = kLoopRate;
  info.channels = 2;
  info.format = format == LoopFormat::kFlac ? (SF_FORMAT_FLAC | SF_FORMAT_PCM_16) : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return false;
  // stereo interleaves left and right, so there are half as many frames as samples.
  const sf_count_t frames = static_cast<sf_count_t>(stereo.size() / 2);
  const bool written = sf_writef_float(file, stereo.data(), frames) == frames;
  // The file is closed even after a short write, then either failure returns false.
  if (sf_close(file) != 0 || !written) return false;
  if (format == LoopFormat::kFlac) return true;
  std::vector<uint8_t> bytes;
  constexpr uint32_t kSerial = 0x7A6F7231u;
  // Only Ogg files are reread, patched and written back in full.
  return readAll(path, &bytes) && fixOggSerial(bytes, kSerial) && writeBytes(path, bytes);
}

}  // namespace gen
