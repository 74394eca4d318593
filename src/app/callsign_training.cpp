#include "app/callsign_training.h"

#include <ctime>

#include "app/playback.h"
#include "app/practice_keys.h"
#include "app/run_control.h"
#include "formats/control_names.h"
#include "material/callsign_session.h"
#include "material/score_table.h"
#include "text/copy_alignment.h"
#include "text/number_text.h"
#include "text/sjis.h"

namespace tambril {
namespace {

struct CallsignTexts {
  std::string caption = text::sjis("コールサイン練習"), fixed = text::sjis("速度を固定する"),
              step = text::sjis("速度の増減 (WPM)"), lengthKind = text::sjis("練習の長さ"),
              byCalls = text::sjis("コール数"), byMinutes = text::sjis("分"), length = text::sjis("コール数または分"),
              status = text::sjis(" ｺｰﾙｻｲﾝ練習 "), score = text::sjis("  得点"), right = text::sjis("○ "),
              wrong = text::sjis("× "), typedWas = text::sjis("  入力: "), points = text::sjis("点"),
              result = text::sjis("得点"), calls = text::sjis("コール中"), copied = text::sjis("正解"),
              endSpeed = text::sjis("終わりの速度"), rank = text::sjis("位に入りました。"),
              best = text::sjis("ベストスコア"), prompt = text::sjis("  ");
};

constexpr const char* kChoicesKey = "callsign.choices";
constexpr size_t kLongestCall = 16;

int wpmOf(int tempo) { return static_cast<int>(std::lround(tempo / 10.0)); }

material::CallsignChoices keptChoices(Core& c) {
  material::CallsignChoices choices;
  if (const std::optional<std::string> kept = c.progress.value(kChoicesKey)) {
    int fixed = 0, step = 0, byMinutes = 0, length = 0;
    if (std::sscanf(kept->c_str(), "%d %d %d %d", &fixed, &step, &byMinutes, &length) == 4 && step >= 1 &&
        step <= 10 && length >= 1 && length <= 200)
      choices = {fixed != 0, step, byMinutes != 0, length};
  }
  return choices;
}

std::optional<material::CallsignChoices> askChoices(Core& c, const CallsignTexts& t) {
  const material::CallsignChoices kept = keptChoices(c);
  const std::vector<Choice> fields{
      {.kind = Choice::Toggle, .label = t.fixed, .value = kept.fixedSpeed},
      {.kind = Choice::Number, .label = t.step, .value = kept.stepWpm, .minimum = 1, .maximum = 10},
      {.kind = Choice::OneOf, .label = t.lengthKind, .value = kept.byMinutes, .options = {t.byCalls, t.byMinutes}},
      {.kind = Choice::Number, .label = t.length, .value = kept.length, .minimum = 1, .maximum = 200},
  };
  const std::optional<std::vector<int>> values = c.rt.askChoices(t.caption, fields);
  if (!values) return std::nullopt;
  const material::CallsignChoices chosen{(*values)[0] != 0, (*values)[1], (*values)[2] != 0, (*values)[3]};
  c.progress.setValue(kChoicesKey, std::to_string(chosen.fixedSpeed) + " " + std::to_string(chosen.stepWpm) + " " +
                                       std::to_string(chosen.byMinutes) + " " + std::to_string(chosen.length));
  return chosen;
}

void playCall(Core& c, const std::string& call) {
  c.sound.openSound();
  c.sound.setVoiceAccent(1, c.s.speedTempo, 255, 1, 200);
  for (char ch : call) {
    c.s.currentChar = std::string(1, ch);
    CWCODE(c);
  }
  c.sound.closeSound();
}

progress::Verdict verdictOf(text::CopyVerdict v) {
  switch (v) {
    case text::CopyVerdict::Right: return progress::Verdict::Right;
    case text::CopyVerdict::Wrong: return progress::Verdict::Wrong;
    case text::CopyVerdict::Missed: return progress::Verdict::Missed;
    case text::CopyVerdict::Extra: return progress::Verdict::Extra;
  }
  return progress::Verdict::Wrong;
}

// Each character of the call judged, at the speed it was sent at.
void recordCopy(Core& c, const std::string& call, const std::string& typed, int tempo) {
  std::vector<progress::Answer> answers;
  for (const text::AlignedCharacter& place : text::alignCopy(call, typed).places)
    if (!place.isBlank())
      answers.push_back({.code = c.s.language, .speedTempo = tempo, .source = progress::Source::Callsign,
                         .sent = place.sent, .answered = place.typed, .verdict = verdictOf(place.verdict)});
  c.progress.recordAll(std::move(answers));
}

std::string statusLine(const material::CallsignSession& session, const CallsignTexts& t) {
  const std::string of = session.choices().byMinutes ? "" : "/" + std::to_string(session.choices().length);
  return t.status + std::to_string(session.sent()) + of + "  " + std::to_string(wpmOf(session.tempo())) + " WPM" +
         t.score + text::numberText(session.score());
}

// The session's figures and the table of best scores, with this session's place in it.
std::string resultText(Core& c, const material::CallsignSession& session, const CallsignTexts& t) {
  std::vector<material::ScoreEntry> scores = material::parseScores(c.progress.value(callsignScoresKey(c.s.language)).value_or(""));
  const material::ScoreEntry entry{session.score(), session.sent(), session.right(), wpmOf(session.tempo()),
                                   static_cast<int64_t>(std::time(nullptr))};
  const size_t rank = material::insertScore(scores, entry);
  c.progress.setValue(callsignScoresKey(c.s.language), material::scoresText(scores));
  std::string out = t.result + text::numberText(entry.points) + t.points + "  " + std::to_string(entry.calls) +
                    t.calls + std::to_string(entry.right) + t.copied + "  " + t.endSpeed + " " +
                    std::to_string(entry.wpm) + " WPM";
  if (rank) out += "\r" + t.best + " " + std::to_string(rank) + t.rank;
  out += "\r\r" + t.best;
  for (size_t n = 0; n < scores.size(); ++n)
    out += "\r" + std::to_string(n + 1) + ". " + std::to_string(scores[n].points) + t.points + "  " +
           std::to_string(scores[n].right) + "/" + std::to_string(scores[n].calls) + "  " +
           std::to_string(scores[n].wpm) + " WPM";
  return out;
}

}  // namespace

std::string callsignScoresKey(int code) { return "callsign.scores." + std::to_string(code); }

void CALLSIGN_ON(Core& c) {
  static const CallsignTexts t;
  const material::CallsignTable table = material::loadCallsignTable(material::materialPlaces(c.options.programDir));
  if (!table.problem.empty()) {
    c.rt.messageBox(t.caption, table.problem, ButtonSet::Ok, BoxIcon::Exclamation);
    return;
  }
  const std::optional<material::CallsignChoices> choices = askChoices(c, t);
  if (!choices) return;

  const material::CallsignGenerator generator(table.blocks);
  material::CallsignSession session(*choices, c.s.speedTempo, generator, c.random);
  const int16_t userTempo = c.s.speedTempo;
  OFBTN(c);
  const Clock::time_point start = c.host.now();
  bool ended = false;
  while (!ended && !session.over(c.host.now() - start)) {
    const std::string call = session.nextCall();
    c.host.setText(control::kText9, statusLine(session, t));
    c.s.speedTempo = static_cast<int16_t>(session.tempo());
    playCall(c, call);
    const std::optional<std::string> typed = readTypedLine(c, t.prompt, kLongestCall);
    if (!typed) {
      ended = true;
      break;
    }
    const int sentAt = session.tempo();
    const material::CallVerdict verdict = session.judge(call, *typed);
    recordCopy(c, call, *typed, sentAt);
    c.host.setText(control::kText10, verdict.right ? t.right + call + "  +" + std::to_string(verdict.points) + t.points
                                                   : t.wrong + call + t.typedWas + *typed);
    c.host.setText(control::kText9, statusLine(session, t));
  }
  c.s.speedTempo = userTempo;
  ONBTN(c);
  if (!ended) c.rt.messageBox(t.caption, resultText(c, session, t), ButtonSet::Ok, BoxIcon::Information);
  c.host.setText(control::kText9, " ");
}

}  // namespace tambril
