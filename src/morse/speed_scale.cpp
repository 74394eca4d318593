#include "morse/speed_scale.h"

#include <cmath>

#include "morse/effective_speed.h"

namespace tambril::morse {

std::optional<int> SpeedScale::typedTempo(double typed) const {
  if (!wpm && !wide) return typedCpmAccepted(typed) ? std::optional<int>(tempoForCpm(typed)) : std::nullopt;
  if (!std::isfinite(typed)) return std::nullopt;
  const double tempo = wpm ? std::round(typed * 10) : tempoForCpm(typed);
  // A typed speed may reach one tempo past the steps' top, as in the usual range.
  const int highest = wide ? fastestTempo() : fastestTempo() + 1;
  if (tempo < slowestTempo() || tempo > highest) return std::nullopt;
  return static_cast<int>(tempo);
}

std::string SpeedScale::shown(int tempo) const {
  if (!wpm) return std::to_string(speedCpmFor(tempo));
  // Tenths of a WPM are whole tempos: written without the locale's decimal sign.
  return std::to_string(tempo / 10) + (tempo % 10 ? "." + std::to_string(tempo % 10) : "");
}

// In 字/分 the whole values whose tempo lies in the range.
double SpeedScale::lowestTyped() const {
  return wpm ? wordsPerMinute(slowestTempo()) : std::ceil(slowestTempo() * 5 / 7.0);
}

double SpeedScale::highestTyped() const {
  const int highest = wide ? fastestTempo() : fastestTempo() + 1;
  return wpm ? wordsPerMinute(highest) : std::floor(highest * 5 / 7.0);
}

}  // namespace tambril::morse
