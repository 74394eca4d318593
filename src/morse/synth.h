#pragma once
// The Morse tone: a sine with raised-cosine edges. Each edge ramp straddles its nominal edge so
// the envelope passes half amplitude exactly on the edge frame. Every sample is a function of its
// absolute frame only (integer phase), so the output does not depend on how it is cut into blocks.

#include <cstddef>
#include <cstdint>

#include "morse/tone_shape.h"

namespace tambril::morse {

// One tone on the frame grid: nominal edges `start` and `end`; it sounds from start - halfRamp to
// end + halfRamp.
struct Tone {
  int64_t start = 0;
  int64_t end = 0;
  uint64_t phaseStep = 0;  // per frame, in 2^-64 of a turn
  int halfRamp = 0;
  double amplitude = 0;  // peak

  int64_t soundStart() const { return start - halfRamp; }
  int64_t soundEnd() const { return end + halfRamp; }
};

class Synth {
 public:
  static constexpr double kAmplitude = 16384.0;  // peak, about -6 dBFS

  explicit Synth(int sampleRate);

  // The peak of a tone in `shape`.
  static double amplitudeOf(const ToneShape& shape);

  int sampleRate() const { return rate_; }
  // Half of the longest ramp: how far a tone may sound before its nominal start. It grows with
  // the longest rise asked for so far and never shrinks, so tones made earlier stay inside it.
  int maxHalfRamp() const { return maxHalfRamp_; }
  void allowRise(double riseSeconds);
  // The ramp half of a rise; depends on the rate only, so any thread may ask.
  int halfRampOf(double riseSeconds) const;
  // Pitches above this are played at it: the sample rate cannot carry them.
  double maxToneHz() const { return 0.45 * rate_; }

  // The tone from `start` to `end` at `hz` in `shape` (its rise within the one allowed). The ramp
  // is shortened to a quarter of `unitFrames` (the shortest element at the tempo) and to half the
  // tone, so neighbouring edges never meet. Tones shorter than two frames cannot be shaped and
  // come back with start == end (silent).
  Tone tone(int64_t start, int64_t end, double hz, int64_t unitFrames, const ToneShape& shape = {}) const;

  // Adds the part of `tone` that falls in [frame, frame + count) to out, saturating.
  static void add(const Tone& tone, int64_t frame, int16_t* out, size_t count);

 private:
  int rate_;
  int maxHalfRamp_;
};

}  // namespace tambril::morse
