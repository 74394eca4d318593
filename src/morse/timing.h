#pragma once
// Speed and tone arithmetic: one element unit is 12 / tempo seconds; note n sounds at
// 110 * 2^((n - 1) / 12) Hz.

#include <cstdint>

namespace tambril::morse {

inline constexpr int kDefaultTempo = 140;
inline constexpr int kDefaultToneNote = 33;
// The bounds the speed and tone step buttons keep.
inline constexpr int kSlowestStepTempo = 32, kFastestStepTempo = 254;
inline constexpr int kLowestToneNote = 1, kHighestToneNote = 80;
// Beyond this the unit (12 ms) is shorter than the tone's two edges and a dot is a click.
inline constexpr int kFastestPlayableTempo = 1000;

// A typed speed is taken only strictly between these, in characters per minute.
inline constexpr double kTypedCpmAbove = 22, kTypedCpmBelow = 182;
inline constexpr bool typedCpmAccepted(double cpm) { return cpm > kTypedCpmAbove && cpm < kTypedCpmBelow; }

// Displayed characters per minute: tempo * 5 / 7, halves away from zero.
int16_t speedCpmFor(int tempo);
// Tempo for a typed characters-per-minute value: v * 7 / 5, halves away from zero.
int tempoForCpm(double cpm);
// Exact frequency of a note value (0 is silence and has none).
double noteFrequencyHz(int note);
// Displayed frequency: the exact one, floored; saturates at the 16-bit limit.
int16_t toneHzFor(int note);

}  // namespace tambril::morse
