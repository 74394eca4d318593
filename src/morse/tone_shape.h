#pragma once
// How the Morse tone sounds: its loudness and the length of its edges. The defaults are the
// trainer's own tone, sample for sample.

#include <cmath>
#include <numbers>

namespace tambril::morse {

struct ToneShape {
  static constexpr double kShortestRise = 0.002, kLongestRise = 0.010;

  double volume = 1.0;         // 0..1 of the full tone
  double riseSeconds = 0.005;  // each raised-cosine edge, kShortestRise..kLongestRise
  bool operator==(const ToneShape&) const = default;
};

// The volume setting follows the ear: `loudness` (0..1 of the setting) becomes an amplitude on the
// logarithmic scale of a volume slider (Qt's logarithmic volume, stretched so that its top is the
// setting's top): half the setting is 17 dB below the full tone, a tenth 33 dB, and 1 is the full
// tone exactly, so the default tone keeps its samples.
inline double amplitudeForLoudness(double loudness) {
  if (loudness >= 1) return 1;
  if (loudness <= 0) return 0;
  constexpr double kLn100 = 2 * std::numbers::ln10;
  return -std::log1p(-0.99 * loudness) / kLn100;
}

// The setting that gives `amplitude`: amplitudeForLoudness undone.
inline double loudnessForAmplitude(double amplitude) {
  if (amplitude >= 1) return 1;
  if (amplitude <= 0) return 0;
  constexpr double kLn100 = 2 * std::numbers::ln10;
  return -std::expm1(-amplitude * kLn100) / 0.99;
}

}  // namespace tambril::morse
