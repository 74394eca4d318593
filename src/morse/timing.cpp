/*
 * Converts between tempo, speed and pitch by formula; rounding makes a round trip inexact: tempo
 * 33 shows as 24, but 24 typed gives tempo 34.
 */
#include "morse/timing.h"

#include <cmath>
#include <limits>

namespace tambril::morse {

int16_t speedCpmFor(int tempo) { return static_cast<int16_t>(std::lround(tempo * 5.0 / 7.0)); }

int tempoForCpm(double cpm) { return static_cast<int>(std::lround(cpm * 7.0 / 5.0)); }

double noteFrequencyHz(int note) { return 110.0 * std::pow(2.0, (note - 1) / 12.0); }

int16_t toneHzFor(int note) {
  double hz = std::floor(noteFrequencyHz(note));
  // Checked before the cast, which could not hold the value.
  if (hz > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  return static_cast<int16_t>(hz);
}

}  // namespace tambril::morse
