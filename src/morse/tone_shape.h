#pragma once
// How the Morse tone sounds: its loudness and the length of its edges. The defaults are the
// trainer's own tone, sample for sample.

namespace tambril::morse {

struct ToneShape {
  static constexpr double kShortestRise = 0.002, kLongestRise = 0.010;

  double volume = 1.0;         // 0..1 of the full tone
  double riseSeconds = 0.005;  // each raised-cosine edge, kShortestRise..kLongestRise
  bool operator==(const ToneShape&) const = default;
};

}  // namespace tambril::morse
