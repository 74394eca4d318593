// The sentence table: its built-in content and the choice whether the built-in sentences are used.
#include "app/trainer.h"
#include "formats/builtin_sentences.h"
#include "formats/control_names.h"
#include "text/number_text.h"
#include "text/sjis.h"

namespace tambril {

void Trainer::DATALOAD() {
  int16_t stored = 0;
  for (std::string_view sentence : kEuropeanSentences) s.sentences.entries[++stored] = text::sjis(sentence);
  s.sentences.europeanCount = stored;
  s.sentences.entries[kEuropeanLetterSetEntry] = text::sjis(kEuropeanLetterSet);

  stored = 0;
  for (std::string_view sentence : kJapaneseSentences)
    s.sentences.entries[kJapaneseSentenceBase + ++stored] = text::sjis(sentence);
  s.sentences.japaneseCount = stored;
  s.sentences.entries[kJapaneseLetterSetEntry] = text::sjis(kJapaneseLetterSet);
}

void Trainer::BUN_ON() {
  static const std::string caption = text::sjis("使用文の変更"),
                           question = text::sjis("デフォルト（内蔵）文を使用しますか？"),
                           notUsed = text::sjis("デフォルト文は使用しません"),
                           noneLoaded = text::sjis("使用文が読み込まれていません");
  const std::string counters = text::numberText(s.sentences.europeanCount) + text::numberText(s.sentences.japaneseCount);
  host.setText(control::kText10, counters);
  const int answer = rt.messageBox(caption, question, ButtonSet::YesNoCancel, BoxIcon::Question);
  host.setText(control::kText10, text::numberText(answer) + counters);

  const bool fileSentencesHeld = s.sentences.europeanCount > morse::kBuiltInSentenceCount ||
                                 s.sentences.japaneseCount > morse::kBuiltInSentenceCount;
  if (answer == kAnswerNo && fileSentencesHeld) {
    rt.messageBox(caption, notUsed, ButtonSet::Ok, BoxIcon::None);
    s.skipBuiltInSentences = 1;
  } else if (answer == kAnswerNo) {
    rt.messageBox(caption, noneLoaded, ButtonSet::Ok, BoxIcon::None);
    s.skipBuiltInSentences = 0;
  } else if (answer == kAnswerYes) {
    s.skipBuiltInSentences = 0;
  }
}

}  // namespace tambril
