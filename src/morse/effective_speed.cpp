#include "morse/effective_speed.h"

#include <cstdint>

#include "morse/code_table.h"
#include "morse/timing.h"

namespace tambril::morse {

std::optional<ExactSeconds> stretchAfter(std::string_view character, Language language, int tempo, int effectiveTempo) {
  if (effectiveTempo <= 0 || effectiveTempo >= tempo) return std::nullopt;
  const bool space = character == " ";
  if (!space && notesFor(character, language, kDefaultToneNote).empty()) return std::nullopt;
  // One space unit stretches by 600 (t - e) / (19 e t) s: the three units after a character, or
  // the four more of a word space.
  const int64_t units = space ? 4 : 3;
  return ExactSeconds{units * 600 * (int64_t{tempo} - effectiveTempo), int64_t{19} * effectiveTempo * tempo};
}

}  // namespace tambril::morse
