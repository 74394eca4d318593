// Answering with the keys: one character of a random series is played at a time, the key typed
// is judged, and the score is shown after the series.
#include "app/keyboard_modes.h"
#include "app/mode_menu.h"
#include "app/playback.h"
#include "app/run_control.h"
#include "app/run_sound.h"
#include "app/text_setup.h"
#include "formats/control_names.h"
#include "morse/language.h"
#include "text/number_text.h"
#include "text/romaji.h"
#include "text/sjis.h"

namespace tambril {
namespace {

enum Verdict { kCorrect = 0, kWrong = 1, kKanaKeyNeeded = 2, kKanaKeyToRelease = 3 };

constexpr unsigned char kEnter = 13, kEsc = 27;

struct AnswerTexts {
  std::string hint = text::sjis(" [*]再送"), arrow = text::sjis("→"),
              correct = text::sjis("        正解です！"), wrong = text::sjis("      違います！ 正解は"),
              kanaNeeded = text::sjis("   かなキーを押してください！"),
              kanaNeededOrRomaji = text::sjis("   かなキーを押してください！（ローマ字でも入力できます）"),
              kanaToRelease = text::sjis("   かなキーを解除してください"),
              outOf = text::sjis("文字中 "), rightCount = text::sjis("文字正解");
};

// The answers one key at a time. With romaji kana on in Japanese code, Latin letters build kana
// first, shown in Text10 as typed; a voiced kana answers two questions, the kana and its mark.
class AnswerKeys {
 public:
  explicit AnswerKeys(Core& c) : c_(c) {}
  std::string next() {
    while (ready_.empty()) {
      std::string key = readModeKey(c_);
      const bool romaji = c_.preferences.romajiKana && c_.s.language == morse::kJapanese;
      if (key.empty() || (!romaji && composer_.pending().empty())) return key;
      ready_ = composer_.feed(static_cast<unsigned char>(key[0]));
      if (ready_.empty()) c_.host.setText(control::kText10, "  " + composer_.pending());
    }
    std::string key = ready_.substr(0, 1);
    ready_.erase(0, 1);
    return key;
  }

 private:
  Core& c_;
  text::RomajiComposer composer_;
  std::string ready_;
};

}  // namespace

void answering(Core& c) {
  static const AnswerTexts texts;
  auto leave = [&c] {
    LTXT_ON(c);
    ONBTN(c);
  };

  AnswerKeys keys(c);
  for (;;) {
    OFBTN(c);
    CWMAKE(c);
    const std::string workText = c.s.practiceText;
    size_t questionPos = 0;
    int correctCount = 0;
    c.host.setText(control::kText9, texts.hint + c.s.endHint);

    while (questionPos < workText.size()) {
      c.s.currentChar = workText.substr(questionPos, 1);
      openRunSound(c);
      c.sound.setTempo(c.s.speedTempo);
      CWCODE(c);
      CWEND(c);
      c.sound.closeSound();

      c.host.setText(control::kText10, "  ");
      std::string typedKey = keys.next();
      const unsigned char keyCode = typedKey.empty() ? 0 : static_cast<unsigned char>(typedKey[0]);
      if (keyCode == kEnter) {
        leave();
        c.host.setBigTextFontSize(c.s.bigTextFontSize);
        return;
      }
      if (keyCode > 96 && keyCode < 127) typedKey = std::string(1, static_cast<char>(keyCode - 32));
      if (typedKey == "*") continue;  // the same character again, not judged

      const unsigned char wanted = static_cast<unsigned char>(c.s.currentChar[0]);
      Verdict verdict = typedKey == c.s.currentChar ? kCorrect : kWrong;
      // A key of the other keyboard (Latin for kana or the reverse) outranks a wrong answer.
      if (keyCode < 127 && wanted > 127) verdict = kKanaKeyNeeded;
      if (keyCode > 127 && wanted < 127) verdict = kKanaKeyToRelease;

      // Kept after the character has sounded and before the next is queued, so no note waits on it.
      if (verdict == kCorrect || verdict == kWrong) {
        c.progress.record({.code = c.s.language, .speedTempo = c.s.speedTempo, .source = progress::Source::Answering,
                           .sent = c.s.currentChar, .answered = typedKey,
                           .verdict = verdict == kCorrect ? progress::Verdict::Right : progress::Verdict::Wrong});
      }
      c.host.setBigTextFontSize(34);
      const std::string shown = texts.arrow + typedKey;
      switch (verdict) {
        case kCorrect:
          c.host.setText(control::kText10, shown + texts.correct + c.s.currentChar);
          ++correctCount;
          ++questionPos;
          break;
        case kWrong:
          c.host.beep();
          c.host.beep();
          c.host.setText(control::kText10, shown + texts.wrong + c.s.currentChar);
          ++questionPos;
          break;
        case kKanaKeyNeeded:
          c.host.beep();
          c.host.setText(control::kText10, shown + (c.preferences.romajiKana ? texts.kanaNeededOrRomaji : texts.kanaNeeded));
          break;
        case kKanaKeyToRelease:
          c.host.beep();
          c.host.setText(control::kText10, shown + texts.kanaToRelease);
          break;
      }
    }

    c.host.setText(control::kText10, text::numberText(static_cast<long>(workText.size())) + texts.outOf +
                                         text::numberText(correctCount) + texts.rightCount);
    const std::string key = readModeKey(c);
    if (key == std::string(1, kEsc) || key == std::string(1, kEnter)) {
      leave();
      return;
    }
  }
}

}  // namespace tambril
