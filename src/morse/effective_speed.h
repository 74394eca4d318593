#pragma once
// Effective (Farnsworth) speed by the PARIS rule: the characters keep their tempo and the spaces
// between characters and words stretch, so that the text as a whole runs at the effective tempo.
// At tempo t one unit lasts 12 / t s, a PARIS word 50 units: 31 in its characters and 19 in the
// spaces (four three-unit gaps and a seven-unit word space). At the effective tempo e the word
// lasts 600 / e s, so each space unit lasts (600 / e - 372 / t) / 19 s.

#include <optional>
#include <string_view>

#include "morse/language.h"
#include "morse/sound_service.h"

namespace tambril::morse {

// Words per minute by the PARIS rule for a tempo (one unit is 1.2 / wpm s).
constexpr double wordsPerMinute(int tempo) { return tempo / 10.0; }

// The rest that goes after `character` (its notes end with the usual three-unit gap; the word
// space " " is four units more) to stretch its gaps to the effective tempo. None when
// effectiveTempo is 0 or not below tempo, and none after a character that sounds nothing.
std::optional<ExactSeconds> stretchAfter(std::string_view character, Language language, int tempo, int effectiveTempo);

}  // namespace tambril::morse
