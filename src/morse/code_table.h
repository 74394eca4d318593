#pragma once
// The Morse alphabet of both codes and the notes one character is sounded as.

#include <string>
#include <string_view>
#include <vector>

#include "morse/language.h"

namespace tambril::morse {

// One voice note: value 0 is silence, otherwise the tone's note value; length as the sound
// service takes it (30 one unit, 10 three units, 15 two units; always one dot).
struct NoteSpec {
  int value;
  int length;
  bool operator==(const NoteSpec&) const = default;
};

// The dots and dashes of a one-byte character (".-"), with the parentheses of `language`
// (1 European, 2 Japanese); empty when the character has no entry. "@" (the preamble) and " "
// have no elements of their own: see notesFor.
std::string elementsOf(std::string_view character, Language language);

// Every note the character is sounded as, in order; empty when it has no entry.
std::vector<NoteSpec> notesFor(std::string_view character, Language language, int toneNote);

// The characters of the start signal (preamble, blank, opening sign, blank) and the closing sign.
std::vector<std::string> startSignal(Language language);
std::string endSignal(Language language);

}  // namespace tambril::morse
