#pragma once
// The program state shared by the main loop, the handlers and the practice modes.
// Texts are Shift-JIS byte strings.

#include <array>
#include <cstdint>
#include <string>

#include "formats/sentence_table.h"

namespace tambril {

struct State {
  // Settings
  int16_t speedTempo = 140;
  int16_t speedCpm = 100;
  int16_t toneNote = 33;
  int16_t toneHz = 698;
  int16_t language = 1;      // 1 European, 2 Japanese
  int16_t practiceMode = 1;  // 1..7, 9 speed test
  int16_t runMode = 1;       // 1 continuous, 2 stop after each text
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
