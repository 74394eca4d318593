#pragma once
// Practice text: the sentence pick, random groups of letters, digits and symbols mixed by their
// weights, and the speed-test text. Texts are Shift-JIS bytes; every draw comes from one
// uniform generator.

#include <cstdint>
#include <string>
#include <string_view>

#include "morse/language.h"
#include "morse/random.h"
#include "morse/timing.h"

namespace tambril::morse {

inline constexpr std::string_view kDigitSet = "0123456789";
inline constexpr std::string_view kEuropeanSymbolSet = ".,?/()+=";
inline constexpr std::string_view kJapaneseSymbolSet = "\xA4\xA1\xA3()";  // ､｡｣()

// How a practice's texts are built.
struct TextShape {
  bool asGiven = false;    // the given text is the practice text, unchanged
  bool fromGiven = false;  // the given text is the set of characters to draw from
  bool blanks = false;     // blanks by the spacing set groups apart
  bool eachOnce = false;   // each character once, until every enabled one has come
  int mostCharacters = 0;  // 0: as many as the length rule lets
};

// What a build reads from the settings.
struct BuildSettings {
  TextShape shape;
  Language language = kEuropean;
  int speedTempo = kDefaultTempo;
  int letterRatio = 10, digitRatio = 0, symbolRatio = 0;
  float spacing = 5;  // 0 no blanks, 10 random, otherwise a blank after every n-th character
};

// What one build leaves to the next: the character sets (a build from a given set keeps the digits and
// symbols of the last other build) and the positions last appended, which the next draws avoid.
struct GeneratorMemory {
  std::string letterSet, digitSet, symbolSet;
  float lastLetterPick = 0, lastDigitPick = 0;
  int16_t lastSymbolPick = 0;
};

// The letter sets of the two languages (the sentence table's entries 0 and 100).
struct LetterSets {
  std::string_view european, japanese;
};

// A sentence number from 1 to `count`. The first `skipped` are drawn again, unless there is no
// other sentence: then they are used.
int drawSentence(int count, int skipped, Random& random);

// The speed test: "PARIS" twenty times, one blank between the words.
std::string parisText();

// A new practice text for the settings. When all three ratios are 0, `settings.letterRatio`
// becomes 10 first. `practiceText` is the set of characters to practise or the text returned,
// as the shape says.
std::string makePracticeText(BuildSettings& settings, LetterSets letters, const std::string& practiceText,
                             GeneratorMemory& memory, Random& random);

}  // namespace tambril::morse
