// The text of the next run: a sentence, a random text or the speed-test text.
#include "app/text_setup.h"
#include "formats/builtin_sentences.h"
#include "morse/language.h"
#include "morse/text_generator.h"

namespace tambril {

// The sentence's random number is drawn first in every mode and simply dropped where the source is
// not a sentence.
void SET(TextDraw c) {
  const bool japanese = c.s.language == morse::kJapanese;
  // A sentence is drawn in every mode, so every mode moves the generator on alike.
  const int r = morse::drawSentence(japanese ? c.s.sentences.japaneseCount : c.s.sentences.europeanCount,
                                    c.s.skipBuiltInSentences != 0 ? kBuiltInSentenceCount : 0, c.random);
  const TextSource source = traitsOf(c.s.practiceMode).source;
  // Japanese sentences sit from kJapaneseSentenceBase on in the same list, so r = 3 reads entry
  // base + 3 there and entry 3 otherwise.
  if (source == TextSource::Sentence)
    c.s.practiceText = c.s.sentences.entries.at(japanese ? kJapaneseSentenceBase + r : r);
  // The Paris source comes through here too, so its run also updates the sets and last picks; its
  // text must be assigned afterwards or the generated one would stand.
  if (source != TextSource::Sentence) CWMAKE(c);
  if (source == TextSource::Paris) c.s.practiceText = morse::parisText();
}

void CWMAKE(TextDraw c) {
  morse::BuildSettings settings{traitsOf(c.s.practiceMode).shape, c.s.language,    c.s.speedTempo, c.s.letterRatio,
                                c.s.digitRatio,   c.s.symbolRatio, c.s.spacing};
  // The generator works on this copy, so each set and last pick has to be written back below or
  // the next text starts from the old ones.
  morse::GeneratorMemory memory{c.s.letterSet,      c.s.digitSet,      c.s.symbolSet,
                                c.s.lastLetterPick, c.s.lastDigitPick, c.s.lastSymbolPick};
  const morse::LetterSets letters{c.s.sentences.entries[kEuropeanLetterSetEntry],
                                  c.s.sentences.entries[kJapaneseLetterSetEntry]};
  c.s.practiceText = morse::makePracticeText(settings, letters, c.s.practiceText, memory, c.random);
  c.s.letterRatio = static_cast<int16_t>(settings.letterRatio);
  c.s.letterSet = std::move(memory.letterSet);
  c.s.digitSet = std::move(memory.digitSet);
  c.s.symbolSet = std::move(memory.symbolSet);
  c.s.lastLetterPick = memory.lastLetterPick;
  c.s.lastDigitPick = memory.lastDigitPick;
  c.s.lastSymbolPick = memory.lastSymbolPick;
}

}  // namespace tambril
