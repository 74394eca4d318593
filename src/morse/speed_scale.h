#pragma once
// The speed box's unit and range: 字/分 over tempo 32 to 254 as the trainer always had, or words
// per minute by PARIS, or the range widened to 5 to 60 WPM (tempo 50 to 600). Typed values, the
// ▲/▼ steps and what the box shows follow the scale.

#include <optional>
#include <string>

#include "morse/timing.h"

namespace tambril::morse {

struct SpeedScale {
  bool wpm = false;   // shown and typed in WPM (one tempo step is 0.1 WPM)
  bool wide = false;  // 5 to 60 WPM

  static constexpr int kWidestSlowTempo = 50, kWidestFastTempo = 600;

  int slowestTempo() const { return wide ? kWidestSlowTempo : kSlowestStepTempo; }
  int fastestTempo() const { return wide ? kWidestFastTempo : kFastestStepTempo; }
  // ▲/▼ move one 字/分 step (one tempo) or one WPM.
  int stepTempo() const { return wpm ? 10 : 1; }
  // The tempo a typed value gives, or nullopt when the box refuses it. 字/分 in the usual range
  // is the trainer's own rule: strictly between 22 and 182, so 32 to 255.
  std::optional<int> typedTempo(double typed) const;
  // The number the box shows for a tempo: 字/分, or WPM with a decimal when it has one.
  std::string shown(int tempo) const;
  // The lowest and highest values the box takes, in its unit.
  double lowestTyped() const;
  double highestTyped() const;
};

}  // namespace tambril::morse
