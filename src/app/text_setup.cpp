// The text of the next run: a sentence, a random text or the speed-test text.
#include "app/trainer.h"
#include "morse/language.h"
#include "morse/practice_mode.h"
#include "morse/text_generator.h"

namespace tambril {

void Trainer::SET() {
  const bool japanese = s.language == morse::kJapanese;
  // A sentence is drawn in every mode, so every mode moves the generator on alike.
  const int r = morse::drawSentence(japanese ? s.sentences.japaneseCount : s.sentences.europeanCount,
                                    s.skipBuiltInSentences != 0, random);
  if (s.practiceMode == morse::mode::kSentences)
    s.practiceText = s.sentences.entries.at(japanese ? kJapaneseSentenceBase + r : r);
  if (s.practiceMode >= morse::mode::kRandomGroups) CWMAKE();
  if (s.practiceMode == morse::mode::kSpeedTest) s.practiceText = morse::parisText();
}

void Trainer::CWMAKE() {
  morse::BuildSettings settings{s.practiceMode, s.language,    s.speedTempo, s.letterRatio,
                                s.digitRatio,   s.symbolRatio, s.spacing};
  morse::GeneratorMemory memory{s.letterSet,      s.digitSet,      s.symbolSet,
                                s.lastLetterPick, s.lastDigitPick, s.lastSymbolPick};
  const morse::LetterSets letters{s.sentences.entries[kEuropeanLetterSetEntry],
                                  s.sentences.entries[kJapaneseLetterSetEntry]};
  s.practiceText = morse::makePracticeText(settings, letters, s.practiceText, memory, random);
  s.letterRatio = static_cast<int16_t>(settings.letterRatio);
  s.letterSet = std::move(memory.letterSet);
  s.digitSet = std::move(memory.digitSet);
  s.symbolSet = std::move(memory.symbolSet);
  s.lastLetterPick = memory.lastLetterPick;
  s.lastDigitPick = memory.lastDigitPick;
  s.lastSymbolPick = memory.lastSymbolPick;
}

}  // namespace tambril
