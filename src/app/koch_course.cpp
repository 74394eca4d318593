#include "app/koch_course.h"

#include <algorithm>

#include "app/copy_check.h"
#include "formats/control_names.h"
#include "morse/koch.h"
#include "morse/practice_mode.h"
#include "text/kana.h"
#include "text/number_text.h"
#include "text/sjis.h"

namespace tambril {
namespace {

struct KochTexts {
  std::string caption = text::sjis("Koch法で学習"), level = text::sjis(" Koch法 :"), characters = text::sjis("文字"),
              accuracy = text::sjis("正解率"), added = text::sjis("％ 新しい文字: "),
              notYet = text::sjis("％ (９０％で次の文字に進みます)"), allLearned = text::sjis("％ すべての文字を習得しました"),
              again = text::sjis("続けますか？"), stopped = text::sjis("％ (途中で止めたので、文字は増えません)");
};

// " Koch法 : 2/40文字  KM": the level and the characters being practised.
std::string progressLine(int level, std::string_view order, const KochTexts& t) {
  return t.level + text::numberText(level) + "/" + text::numberText(static_cast<long>(order.size())) + t.characters +
         "  " + text::sjis(text::joinedKanaText(order.substr(0, static_cast<size_t>(level))));
}

// One session; false when the user cancelled the copy.
bool kochSession(Core& c, const KochTexts& t) {
  const int code = c.s.language;
  const std::string_view order = morse::kochOrder(code);
  const int level = kochLevel(c);
  c.host.setText(control::kText9, progressLine(level, order, t));
  const std::string sent =
      morse::kochGroups(order.substr(0, static_cast<size_t>(level)), morse::kKochGroups, morse::kKochGroupLength, c.random);

  // Played as a text of its own kind: no signals, hidden until its end so it is copied by ear.
  const int16_t mode = c.s.practiceMode;
  c.s.practiceMode = morse::mode::kKochSession;
  c.s.practiceText = sent;
  const std::optional<text::CopyCheck> check = playJudgedRun(c, progress::Source::Koch);
  c.s.practiceMode = mode;
  if (!check) return false;
  std::string verdict = t.accuracy + text::numberText(check->percent());
  // A session ended early is judged on what sounded, but only a whole one moves the level.
  if (c.run.stopped) {
    verdict += t.stopped;
    return c.rt.messageBox(t.caption, verdict + "\r\r" + t.again, ButtonSet::YesNo, BoxIcon::Question) == kAnswerYes;
  }
  const bool passed = check->reaches(morse::kKochPassPercent);
  if (passed && level < static_cast<int>(order.size())) {
    c.progress.setKochLevel(code, level + 1);
    verdict += t.added + std::string(1, order[static_cast<size_t>(level)]);
  } else {
    verdict += passed ? t.allLearned : t.notYet;
  }
  return c.rt.messageBox(t.caption, verdict + "\r\r" + t.again, ButtonSet::YesNo, BoxIcon::Question) == kAnswerYes;
}

}  // namespace

int kochLevel(Core& c) {
  const int most = static_cast<int>(morse::kochOrder(c.s.language).size());
  return std::clamp(c.progress.kochLevel(c.s.language).value_or(morse::kKochFirstLevel), morse::kKochFirstLevel, most);
}

void KOCH_ON(Core& c) {
  static const KochTexts texts;
  c.host.setFocus(control::kMainForm);
  while (kochSession(c, texts)) {
  }
  c.host.setText(control::kText9, " ");
}

}  // namespace tambril
