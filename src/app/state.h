#pragma once
// The program state shared by the main loop, the handlers and the practice modes.
// Texts are Shift-JIS byte strings.

#include <array>
#include <cstdint>
#include <string>

#include "formats/sentence_table.h"
#include "morse/language.h"
#include "app/practice_mode.h"
#include "morse/timing.h"

namespace tambril {

// How runs follow one another: the settings value of the run mode.
inline constexpr int16_t kContinuousRuns = 1;
inline constexpr int16_t kStopAfterEachText = 2;

struct State {
  // Settings
  int16_t speedTempo = morse::kDefaultTempo;
  int16_t speedCpm = 100;
  int16_t toneNote = morse::kDefaultToneNote;
  int16_t toneHz = 698;
  morse::Language language = morse::kEuropean;
  Mode practiceMode = Mode::Sentences;
  int16_t runMode = kContinuousRuns;
  int16_t letterRatio = 10;
  int16_t digitRatio = 0;
  int16_t symbolRatio = 0;
  float spacing = 5.0f;
  std::string spacingText = "5";

  // Texts of a run
  std::string practiceText;
  std::string currentChar;
  std::string shownText;
  int16_t lastRunLanguage = 0;
  int16_t bigTextFontSize = 14;
  float dialogAnswer = 0;

  // Sentences
  SentenceTable sentences;
  float skipBuiltInSentences = 0;

  // Text generator
  std::string letterSet, digitSet, symbolSet;
  float lastLetterPick = 0, lastDigitPick = 0;
  int16_t lastSymbolPick = 0;

  // Fixed texts, set at start-up
  std::string endHint, appTitle, farewellText, aboutText;
};

}  // namespace tambril
