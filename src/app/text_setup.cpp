// The text of the next run: a sentence, a random text or the speed-test text.
#include "app/trainer.h"
#include "morse/text_generator.h"

namespace tambril {

void Trainer::SET() {
  const bool japanese = s.language == 2;
  // A sentence is drawn in every mode, so every mode moves the generator on alike.
  const int r = morse::drawSentence(japanese ? s.sentences.japaneseCount : s.sentences.europeanCount,
                                    s.skipBuiltInSentences != 0, random);
  if (s.practiceMode == 1) s.practiceText = s.sentences.entries.at(japanese ? r + 100 : r);
  if (s.practiceMode >= 2) CWMAKE();
  if (s.practiceMode == 9) s.practiceText = morse::parisText();
}

void Trainer::CWMAKE() {
  morse::BuildSettings settings{s.practiceMode, s.language,    s.speedTempo, s.letterRatio,
                                s.digitRatio,   s.symbolRatio, s.spacing};
  morse::GeneratorMemory memory{s.letterSet,      s.digitSet,      s.symbolSet,
                                s.lastLetterPick, s.lastDigitPick, s.lastSymbolPick};
  s.practiceText = morse::makePracticeText(settings, {s.sentences.entries[0], s.sentences.entries[100]}, s.practiceText,
                                           memory, random);
  s.letterRatio = static_cast<int16_t>(settings.letterRatio);
  s.letterSet = std::move(memory.letterSet);
  s.digitSet = std::move(memory.digitSet);
  s.symbolSet = std::move(memory.symbolSet);
  s.lastLetterPick = memory.lastLetterPick;
  s.lastDigitPick = memory.lastDigitPick;
  s.lastSymbolPick = memory.lastSymbolPick;
}

}  // namespace tambril
