// The sentence table: its built-in content and the choice whether the built-in sentences are used.
#include "app/sentences.h"
#include "formats/builtin_sentences.h"
#include "formats/control_names.h"
#include "text/number_text.h"
#include "text/sjis.h"

namespace tambril {

void DATALOAD(Core& c) {
  int16_t stored = 0;
  for (std::string_view sentence : kEuropeanSentences) c.s.sentences.entries[++stored] = text::sjis(sentence);
  c.s.sentences.europeanCount = stored;
  c.s.sentences.entries[kEuropeanLetterSetEntry] = text::sjis(kEuropeanLetterSet);

  stored = 0;
  for (std::string_view sentence : kJapaneseSentences)
    c.s.sentences.entries[kJapaneseSentenceBase + ++stored] = text::sjis(sentence);
  c.s.sentences.japaneseCount = stored;
  c.s.sentences.entries[kJapaneseLetterSetEntry] = text::sjis(kJapaneseLetterSet);
}

void BUN_ON(Core& c) {
  static const std::string caption = text::sjis("使用文の変更"),
                           question = text::sjis("デフォルト（内蔵）文を使用しますか？"),
                           notUsed = text::sjis("デフォルト文は使用しません"),
                           noneLoaded = text::sjis("使用文が読み込まれていません");
  const std::string counters =
      text::numberText(c.s.sentences.europeanCount) + text::numberText(c.s.sentences.japaneseCount);
  c.host.setText(control::kText10, counters);
  const int answer = c.rt.messageBox(caption, question, ButtonSet::YesNoCancel, BoxIcon::Question);
  c.host.setText(control::kText10, text::numberText(answer) + counters);

  const bool fileSentencesHeld = c.s.sentences.europeanCount > kBuiltInSentenceCount ||
                                 c.s.sentences.japaneseCount > kBuiltInSentenceCount;
  if (answer == kAnswerNo && fileSentencesHeld) {
    c.rt.messageBox(caption, notUsed, ButtonSet::Ok, BoxIcon::None);
    c.s.skipBuiltInSentences = 1;
  } else if (answer == kAnswerNo) {
    c.rt.messageBox(caption, noneLoaded, ButtonSet::Ok, BoxIcon::None);
    c.s.skipBuiltInSentences = 0;
  } else if (answer == kAnswerYes) {
    c.s.skipBuiltInSentences = 0;
  }
}

}  // namespace tambril
