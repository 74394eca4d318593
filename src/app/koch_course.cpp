/*
 * Runs the Koch course: a dialog settles the level, then sessions repeat until the user declines
 * or cancels. A level is a count, so level n practises the first n characters of the language's
 * learning order. It is kept in c.progress and read afresh by each session, which is how a raised
 * level reaches the next one. A session plans its characters, introduces new ones, plays the
 * groups, judges the copy and may raise the level.
 */
#include "app/koch_course.h"

#include <algorithm>
#include <ctime>

#include "app/copy_check.h"
#include "app/koch_draw.h"
#include "app/playback.h"
#include "app/run_sound.h"
#include "app/speed_tone.h"
#include "formats/control_names.h"
#include "morse/code_table.h"
#include "morse/koch.h"
#include "morse/language.h"
#include "app/practice_mode.h"
#include "text/kana.h"
#include "text/number_text.h"
#include "text/sjis.h"

namespace tambril {
namespace {

// Built once, as a static in KOCH_ON, and handed by reference to the helpers, which join these
// Shift-JIS pieces into lines.
struct KochTexts {
  std::string caption = text::sjis("Koch法で学習"), level = text::sjis(" Koch法 :"), characters = text::sjis("文字"),
              accuracy = text::sjis("正解率"), added = text::sjis("％ 新しい文字: "),
              notYet = text::sjis("％ (９０％で次の文字に進みます)"), allLearned = text::sjis("％ すべての文字を習得しました"),
              again = text::sjis("続けますか？"), stopped = text::sjis("％ (途中で止めたので、文字は増えません)"),
              newOne = text::sjis(" 新しい文字 :"),
              favouredNew = text::sjis("新しい文字 "), favouredWeak = text::sjis("苦手な文字 "),
              favouredAnd = text::sjis("と"), favoured = text::sjis("を多めに出しました。"),
              european = text::sjis("欧文"), japanese = text::sjis("和文"), learned = text::sjis("覚えた文字: "),
              recent = text::sjis("最近の練習:"), none = text::sjis("まだ練習していません"),
              levelWord = text::sjis("レベル"), passed = text::sjis("合格"), failed = text::sjis("不合格"),
              dot = text::sjis("・"), dash = text::sjis("－");
};

constexpr size_t kSessionsShown = 5;

// " Koch法 : 2/40文字  KM": the level and the characters being practised.
std::string progressLine(int level, std::string_view order, const KochTexts& t) {
  return t.level + text::numberText(level) + "/" + text::numberText(static_cast<long>(order.size())) + t.characters +
         "  " + text::sjis(text::joinedKanaText(order.substr(0, static_cast<size_t>(level))));
}

// "K  －・－": a character with its dots and dashes.
std::string withElements(Core& c, char character, const KochTexts& t) {
  std::string out = text::displayForm(static_cast<unsigned char>(character), c.s.language == morse::kJapanese) + "  ";
  // Only '.' is drawn as a dot; whatever else elementsOf yields becomes a dash.
  for (char e : morse::elementsOf(std::string(1, character), c.s.language)) out += e == '.' ? t.dot : t.dash;
  return out;
}

// Each new character alone, several times, shown with its elements, before the groups.
void introduce(Core& c, const std::string& characters, const KochTexts& t) {
  for (char ch : characters) {
    c.host.setText(control::kText9, t.newOne + " " + std::string(1, ch));
    c.host.setText(control::kText10, withElements(c, ch, t));
    openRunSound(c);
    c.sound.setTempo(c.s.speedTempo);
    // CWCODE takes its character from c.s.currentChar, so that is set before each call; the space
    // sent after each character keeps the repeats apart.
    for (int i = 0; i < morse::kKochIntroductionRepeats; ++i) {
      c.s.currentChar = std::string(1, ch);
      CWCODE(c);
      c.s.currentChar = " ";
      CWCODE(c);
    }
    c.sound.closeSound();
  }
  c.host.setText(control::kText10, " ");
}

std::string sessionLine(const progress::KochSession& s, const KochTexts& t) {
  const auto time = static_cast<std::time_t>(s.time);
  std::tm tm{};
  localtime_r(&time, &tm);
  char day[32];
  std::strftime(day, sizeof day, "%Y-%m-%d %H:%M", &tm);
  return std::string(day) + "  " + t.levelWord + text::numberText(s.level) + "  " + t.accuracy +
         text::numberText(s.percent) + "%  " + (s.passed ? t.passed : t.failed);
}

// The dialog before the sessions: the level kept, the characters learned, the last sessions.
std::optional<int> askLevel(Core& c, const KochTexts& t) {
  const std::string_view order = kochOrderNow(c);
  const int level = kochLevel(c);
  // progressLine begins with a blank, which substr(1) drops because two spaces already follow the
  // language name.
  std::string summary = (c.s.language == morse::kJapanese ? t.japanese : t.european) + "  " +
                        progressLine(level, order, t).substr(1) + "\r" + t.learned +
                        std::string(order.substr(0, static_cast<size_t>(level))) + "\r\r" + t.recent;
  const auto sessions = c.progress.kochSessions(c.s.language);
  if (sessions.empty()) summary += "\r" + t.none;
  // Starts so that at most the last five entries are shown: with 8 sessions at index 3, with 4 at
  // index 0. The size is compared first because an unsigned subtraction below zero would wrap to a
  // huge index.
  for (size_t i = sessions.size() > kSessionsShown ? sessions.size() - kSessionsShown : 0; i < sessions.size(); ++i)
    summary += "\r" + sessionLine(sessions[i], t);
  return c.rt.chooseKochLevel(
      {.caption = t.caption, .summary = summary, .level = level, .lowest = morse::kKochFirstLevel,
       .highest = static_cast<int>(order.size())});
}

// "新しい文字 R と苦手な文字 KM を多めに出しました。", or nothing when all were drawn alike.
std::string favouredNote(const KochPlan& plan, const KochTexts& t) {
  std::string note;
  if (!plan.newCharacters.empty()) note = t.favouredNew + plan.newCharacters + " ";
  // The joining word is needed only when new characters were named before; weak ones alone start
  // the note themselves.
  if (!plan.weak.empty()) note += (note.empty() ? "" : t.favouredAnd) + t.favouredWeak + plan.weak + " ";
  return note.empty() ? note : "\r" + note + t.favoured;
}

// One session; false when the user cancelled the copy.
bool kochSession(Core& c, const KochTexts& t) {
  // Taken before anything sounds, so the result and the new level are stored under the language
  // the session began in.
  const morse::Language code = c.s.language;
  const KochPlan plan = planKochSession(c, kochLevel(c));
  const int level = plan.level;

  // The session mode covers both the introduction and the run. The user's mode is put back before
  // the result is looked at, so a cancelled copy restores it too.
  const Mode mode = c.s.practiceMode;
  c.s.practiceMode = Mode::KochSession;
  if (!plan.introduced.empty()) introduce(c, plan.introduced, t);
  c.host.setText(control::kText9, progressLine(level, plan.order, t));
  const std::string sent = morse::kochGroups({plan.learned, plan.newCharacters, plan.weak}, plan.groups,
                                             plan.groupLength, c.random);
  // Played as a text of its own kind: no signals, hidden until its end so it is copied by ear.
  c.s.practiceText = sent;
  const std::optional<text::CopyCheck> check = playJudgedRun(c, progress::Source::Koch);
  c.s.practiceMode = mode;
  // Without a copy there is nothing to judge: no session is recorded here, the level stays, and
  // false ends the loop in KOCH_ON.
  if (!check) return false;
  std::string verdict = t.accuracy + text::numberText(check->percent());
  // A session ended early is judged on what sounded, but only a whole one moves the level.
  if (c.run.stopped) {
    verdict += t.stopped;
    // Returns ahead of recordKochSession, so a stopped session does not appear in the dialog's
    // list either; Yes goes on at the same level.
    return c.rt.messageBox(t.caption, verdict + "\r\r" + t.again, ButtonSet::YesNo, BoxIcon::Question) == kAnswerYes;
  }
  const bool passed = check->reaches(morse::kKochPassPercent);
  c.progress.recordKochSession({.code = code, .level = level, .percent = check->percent(), .passed = passed});
  // Since level is a count, order[level] is the first character not yet learned: passing level 2
  // stores 3 and announces order[2], the third character. The size check keeps that index inside
  // the order at the last level.
  if (passed && level < static_cast<int>(plan.order.size())) {
    c.progress.setKochLevel(code, level + 1);
    verdict += t.added + std::string(1, plan.order[static_cast<size_t>(level)]);
  } else {
    // Reached by a pass at the highest level, where nothing is left to add, or by a failure at any
    // level.
    verdict += passed ? t.allLearned : t.notYet;
  }
  verdict += favouredNote(plan, t);
  return c.rt.messageBox(t.caption, verdict + "\r\r" + t.again, ButtonSet::YesNo, BoxIcon::Question) == kAnswerYes;
}

// The course's own speeds while its sessions play; the user's come back after them.
class CourseSpeeds {
 public:
  // A course speed of 0 or less means none is set. With the user at 20 and the course at 25,
  // savedSpeedTempo becomes 20 before speedTempo becomes 25; with equal speeds neither is touched.
  explicit CourseSpeeds(Core& c) : c_(c), userTempo_(c.s.speedTempo) {
    const KochSettings& k = c.preferences.koch;
    if (k.effectiveTempo > 0) c.courseEffectiveTempo = k.effectiveTempo;
    if (k.tempo > 0 && k.tempo != userTempo_) {
      c.savedSpeedTempo = userTempo_;  // a quit meanwhile keeps the user's speed in para.ini
      c.s.speedTempo = static_cast<int16_t>(k.tempo);
      SPEED(c);
    }
  }
  // savedSpeedTempo doubles as the sign that the constructor changed the speed. When it is empty,
  // speedTempo is left as it stands.
  ~CourseSpeeds() {
    c_.courseEffectiveTempo.reset();
    if (c_.savedSpeedTempo) {
      c_.savedSpeedTempo.reset();
      c_.s.speedTempo = userTempo_;
      SPEED(c_);
    }
  }
  // A copy would restore the user's speed when it was destroyed, while the sessions might still be
  // playing.
  CourseSpeeds(const CourseSpeeds&) = delete;
  CourseSpeeds& operator=(const CourseSpeeds&) = delete;

 private:
  Core& c_;
  int16_t userTempo_;
};

}  // namespace

// With nothing kept this gives the first level, and a kept level beyond the order is brought down
// to its length: 45 with 40 characters gives 40. The order must hold at least kKochFirstLevel
// characters, since std::clamp needs its bounds in order.
int kochLevel(Core& c) {
  const int most = static_cast<int>(kochOrderNow(c).size());
  return std::clamp(c.progress.kochLevel(c.s.language).value_or(morse::kKochFirstLevel), morse::kKochFirstLevel, most);
}

void KOCH_ON(Core& c) {
  static const KochTexts texts;
  const std::optional<int> chosen = askLevel(c, texts);
  if (!chosen) return;
  const int most = static_cast<int>(kochOrderNow(c).size());
  // Stored before the first session, because kochSession asks kochLevel rather than being given
  // the choice.
  if (*chosen != kochLevel(c)) c.progress.setKochLevel(c.s.language, std::clamp(*chosen, morse::kKochFirstLevel, most));
  c.host.setFocus(control::kMainForm);
  {
    // The block ends the course speeds as soon as the last session is over; the dialog above still
    // ran at the user's own.
    const CourseSpeeds speeds(c);
    // The body is empty because kochSession itself asks whether to go on; at least one session is
    // always started.
    while (kochSession(c, texts)) {
    }
  }
  c.host.setText(control::kText9, " ");
}

}  // namespace tambril
