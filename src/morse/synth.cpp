/*
 * Turns tones into samples by reading one shared sine table with 64-bit integer phases. A tone is
 * shaped once, which fixes its ramp and phase step; each block then mixes in just the slice it
 * covers. A longer rise has to be allowed before a tone asks for it, because shaping cuts the ramp
 * to the margin allowed so far.
 */
#include "morse/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tambril::morse {
namespace {

constexpr int kTableBits = 12;
constexpr size_t kTableSize = size_t{1} << kTableBits;

// One turn of the sine, plus a guard entry for interpolation. Linear interpolation in 4096
// entries errs by less than 1e-6 of full scale, far below one 16-bit step.
const std::array<double, kTableSize + 1>& sineTable() {
  static const std::array<double, kTableSize + 1> table = [] {
    std::array<double, kTableSize + 1> t{};
    for (size_t i = 0; i <= kTableSize; ++i) t[i] = std::sin(2.0 * std::numbers::pi * i / kTableSize);
    return t;
  }();
  return table;
}

// The top 12 bits of the phase pick the entry and the next 32 the fraction towards its neighbour;
// for entry 4095 that is the guard entry, so the index needs no wrap.
inline double sineAt(uint64_t phase, const std::array<double, kTableSize + 1>& t) {
  const size_t i = phase >> (64 - kTableBits);
  const double frac = static_cast<double>((phase >> (32 - kTableBits)) & 0xFFFFFFFFu) * 0x1p-32;
  return t[i] + frac * (t[i + 1] - t[i]);
}

inline int16_t saturate(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

constexpr uint64_t kQuarterTurn = uint64_t{1} << 62;

}  // namespace

Synth::Synth(int sampleRate) : rate_(sampleRate), maxHalfRamp_(halfRampOf(ToneShape{}.riseSeconds)) {
  sineTable();  // built here, on the caller's thread, never first on the audio thread
}

double Synth::amplitudeOf(const ToneShape& shape) { return kAmplitude * std::clamp(shape.volume, 0.0, 1.0); }

int Synth::halfRampOf(double riseSeconds) const {
  const double rise = std::clamp(riseSeconds, ToneShape::kShortestRise, ToneShape::kLongestRise);
  return static_cast<int>(std::lround(rise * rate_ / 2));
}

void Synth::allowRise(double riseSeconds) { maxHalfRamp_ = std::max(maxHalfRamp_, halfRampOf(riseSeconds)); }

Tone Synth::tone(int64_t start, int64_t end, double hz, int64_t unitFrames, const ToneShape& shape) const {
  Tone t;
  t.start = start;
  t.end = end;
  t.amplitude = amplitudeOf(shape);
  const int64_t length = end - start;
  // At 48000 Hz an allowed 10 ms rise asks for 240 frames, but at tempo 1000 the unit is 576
  // frames, so the half ramp stops at 144.
  const int64_t half =
      std::min<int64_t>({halfRampOf(shape.riseSeconds), maxHalfRamp_, unitFrames / 4, length / 2});
  // add divides by the half ramp, so a tone without one is made empty, which add skips.
  if (half < 1) {
    t.end = t.start;
    return t;
  }
  t.halfRamp = static_cast<int>(half);
  t.phaseStep = static_cast<uint64_t>(std::ldexp(std::min(hz, maxToneHz()) / rate_, 64));
  return t;
}

void Synth::add(const Tone& tone, int64_t frame, int16_t* out, size_t count) {
  if (tone.end <= tone.start) return;
  const int64_t from = std::max(frame, tone.soundStart());
  const int64_t to = std::min(frame + static_cast<int64_t>(count), tone.soundEnd());
  if (from >= to) return;

  const auto& table = sineTable();
  const int64_t h = tone.halfRamp;
  // The edge envelope 0.5 - 0.5 cos(pi k / 2h) over k = 0..2h, as a phase of the same table.
  const uint64_t rampStep = (uint64_t{1} << 62) / static_cast<uint64_t>(h);
  // The product wraps modulo 2^64, which is whole turns, so a large frame number loses no phase.
  uint64_t phase = static_cast<uint64_t>(from) * tone.phaseStep;
  int16_t* o = out + (from - frame);

  const int64_t riseEnd = std::min(to, tone.start + h);
  // The half ramp is at most half the tone, so the rise ends no later than the fall starts.
  const int64_t fallStart = std::max(from, tone.end - h);
  int64_t n = from;
  for (; n < riseEnd; ++n, phase += tone.phaseStep, ++o) {
    // k = 0 is silent, k = h (the nominal start) gives half amplitude, and the climb ends just
    // short of k = 2h.
    const uint64_t k = static_cast<uint64_t>(n - tone.soundStart());
    const double env = 0.5 - 0.5 * sineAt(k * rampStep + kQuarterTurn, table);
    *o = saturate(*o + static_cast<int>(std::lrint(tone.amplitude * env * sineAt(phase, table))));
  }
  for (; n < std::min(to, fallStart); ++n, phase += tone.phaseStep, ++o)
    *o = saturate(*o + static_cast<int>(std::lrint(tone.amplitude * sineAt(phase, table))));
  for (; n < to; ++n, phase += tone.phaseStep, ++o) {
    const uint64_t k = static_cast<uint64_t>(n - (tone.end - h));
    const double env = 0.5 + 0.5 * sineAt(k * rampStep + kQuarterTurn, table);
    *o = saturate(*o + static_cast<int>(std::lrint(tone.amplitude * env * sineAt(phase, table))));
  }
}

}  // namespace tambril::morse
