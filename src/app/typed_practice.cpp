/*
 * Runs a practice whose items are sounded one at a time, typed back, judged and scored.
 * runTypedPractice drives it: the dialog shows the practice's own choices followed by the common
 * ones, `prepare` turns the own ones into a source of items, and a loop plays, reads, judges and
 * records until the session is over or a line is given up. The session's speed reaches playItem
 * through the shared c.s.speedTempo and ItemSound changes c.s.toneNote; both get the user's values
 * back. Choices and best scores are kept as text in c.progress.
 */
#include "app/typed_practice.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <sstream>

#include "app/playback.h"
#include "app/practice_keys.h"
#include "app/run_control.h"
#include "app/run_sound.h"
#include "formats/control_names.h"
#include "material/score_table.h"
#include "material/typed_session.h"
#include "morse/sound_options.h"
#include "morse/voice_service.h"
#include "progress/copy_verdict.h"
#include "text/copy_alignment.h"
#include "text/number_text.h"
#include "text/sjis.h"

namespace tambril {
namespace {

struct TypedTexts {
  std::string fixed = text::sjis("速度を固定する"), step = text::sjis("速度の増減 (WPM)"),
              lengthKind = text::sjis("練習の長さ"), byCount = text::sjis("個数"), byMinutes = text::sjis("分"),
              length = text::sjis("個数または分"), score = text::sjis("  得点"), right = text::sjis("○ "),
              wrong = text::sjis("× "), typedWas = text::sjis("  入力: "), points = text::sjis("点"),
              result = text::sjis("得点"), among = text::sjis("中"), copied = text::sjis("正解"),
              endSpeed = text::sjis("終わりの速度"), rank = text::sjis("位に入りました。"),
              best = text::sjis("ベストスコア"), prompt = text::sjis("  "),
              stopped = text::sjis("途中で終えたので、ベストスコアには入りません。");
};

// Tempo is in tenths of a WPM and halves round up: 204 gives 20, 205 gives 21.
int wpmOf(int tempo) { return static_cast<int>(std::lround(tempo / 10.0)); }

// runTypedPractice reads these four back by position, so their order must match the SessionChoices
// it builds.
std::vector<Choice> commonFields(const TypedTexts& t) {
  const material::SessionChoices d;
  return {Choice::toggle(t.fixed, d.fixedSpeed),
          Choice::number(t.step, d.stepWpm, 1, 10),
          Choice::oneOf(t.lengthKind, d.byMinutes, {t.byCount, t.byMinutes}),
          Choice::number(t.length, d.length, 1, 200)};
}

// A choice between two options accepts 0 and 1 but not 2, which would index past its options.
bool within(const Choice& field, int value) {
  switch (field.kind) {
    case Choice::Toggle: return value == 0 || value == 1;
    case Choice::OneOf: return value >= 0 && value < static_cast<int>(field.options.size());
    case Choice::Number: return value >= field.minimum && value <= field.maximum;
  }
  return false;
}

}  // namespace

// Reading stops at the first thing that is not an int, so "1 0 x 5" gives only 1 and 0; a missing
// entry gives an empty list.
std::vector<int> keptChoices(const Core& c, const std::string& key) {
  std::stringstream in(c.progress.value(key + ".choices").value_or(""));
  std::vector<int> values;
  for (int v; in >> v;) values.push_back(v);
  return values;
}

void applyKeptChoices(const Core& c, const std::string& key, std::vector<Choice>& fields) {
  const std::vector<int> values = keptChoices(c, key);
  if (values.size() != fields.size()) return;
  // Everything is checked before anything is assigned, so one bad value leaves all the fields at
  // their defaults instead of a mix of old and new.
  for (size_t n = 0; n < fields.size(); ++n)
    if (!within(fields[n], values[n])) return;
  for (size_t n = 0; n < fields.size(); ++n) fields[n].value = values[n];
}

void keepChoices(Core& c, const std::string& key, const std::vector<int>& values) {
  std::string kept;
  for (int v : values) kept += (kept.empty() ? "" : " ") + std::to_string(v);
  c.progress.setValue(key + ".choices", kept);
}

namespace {

// With a length of 25 items the third shows as "3/25"; a session by minutes has no known total and
// shows only "3".
std::string statusLine(const TypedPractice& p, const material::TypedSession& session, const TypedTexts& t) {
  const std::string of = session.choices().byMinutes ? "" : "/" + std::to_string(session.choices().length);
  return p.status + std::to_string(session.sent()) + of + "  " + std::to_string(wpmOf(session.tempo())) + " WPM" +
         t.score + text::numberText(session.score());
}

// The session's figures and the table of best scores, with this session's place in it; a session
// `stopped` by Esc is shown but kept out of the table, where a short one would stand beside whole ones.
std::string resultText(Core& c, const TypedPractice& p, morse::Language code, const material::TypedSession& session,
                       const TypedTexts& t, bool stopped) {
  // The key includes the code, so the same practice has separate tables for European and Japanese
  // items.
  const std::string key = material::scoresKey(p.key, code);
  std::vector<material::ScoreEntry> scores = material::parseScores(c.progress.value(key).value_or(""));
  // The item Esc stopped was sent but never answered.
  const int answered = stopped ? session.sent() - 1 : session.sent();
  const material::ScoreEntry entry{session.score(), answered, session.right(), wpmOf(session.tempo()),
                                   static_cast<int64_t>(std::time(nullptr))};
  // Rank 0 stands for no place in the table and suppresses the rank line below; other ranks are
  // printed as they are, so they count from 1.
  const size_t rank = stopped ? 0 : material::insertScore(scores, entry);
  if (!stopped) c.progress.setValue(key, material::scoresText(scores));
  std::string out = t.result + text::numberText(entry.points) + t.points + "  " + std::to_string(entry.calls) +
                    p.unit + t.among + std::to_string(entry.right) + t.copied + "  " + t.endSpeed + " " +
                    std::to_string(entry.wpm) + " WPM";
  if (stopped) out += "\r" + t.stopped;
  if (rank) out += "\r" + t.best + " " + std::to_string(rank) + t.rank;
  if (!scores.empty()) out += "\r\r" + t.best;
  // A stopped session still lists the earlier scores, since the table was read before the entry
  // was considered.
  for (size_t n = 0; n < scores.size(); ++n)
    out += "\r" + std::to_string(n + 1) + ". " + std::to_string(scores[n].points) + t.points + "  " +
           std::to_string(scores[n].right) + "/" + std::to_string(scores[n].calls) + "  " +
           std::to_string(scores[n].wpm) + " WPM";
  return out;
}

}  // namespace

// windowTone_ is initialised before the body runs, so it holds the window's tone and not the
// random one drawn here.
ItemSound::ItemSound(Core& c) : c_(c), windowTone_(c.s.toneNote) {
  if (c.preferences.sound.randomTone == morse::SoundOptions::RandomTone::PerRun)
    c.s.toneNote = static_cast<int16_t>(morse::randomToneNote(c.preferences.sound, c.random));
}

ItemSound::~ItemSound() { c_.s.toneNote = windowTone_; }

void ItemSound::nextItem() {
  if (c_.preferences.sound.randomTone == morse::SoundOptions::RandomTone::PerGroup)
    c_.s.toneNote = static_cast<int16_t>(morse::randomToneNote(c_.preferences.sound, c_.random));
}

// Without silenceAfter no key is polled here, so the result is true and typed keys stay queued for
// the caller's line.
bool playItem(Core& c, const std::string& item, std::chrono::milliseconds silenceAfter,
              const std::function<void()>& silenceBegins) {
  constexpr unsigned char kEscape = 27;
  openRunSound(c);
  c.sound.setTempo(c.s.speedTempo);
  const int extraUnits = c.preferences.sound.extraWordUnits;
  for (char ch : item) {
    // CWCODE takes its character from the state, so currentChar must be set before each call.
    c.s.currentChar = std::string(1, ch);
    CWCODE(c);
    // A unit lasts 12 / tempo seconds, as the tempo is in tenths of a WPM: 2 extra units at tempo
    // 200 (20 WPM) make 24 / 200 = 0.12 s, added after the blank's own gap.
    if (ch == ' ' && extraUnits > 0) c.sound.setVoiceRest(1, morse::ExactSeconds{12 * extraUnits, c.s.speedTempo});
  }
  bool escaped = false;
  if (silenceAfter.count() > 0) {
    // On the sound's own timeline: the wait ends as the silence ends at the speaker, however
    // far ahead of it the notes are queued.
    c.sound.setVoiceRest(1, silenceAfter + morse::VoiceService::kLookahead);
    c.sound.startSound();
    // Without a callback there is nothing to tell, so this starts out true and the empty function
    // is never called.
    bool told = !silenceBegins;
    for (morse::NotesLeft left = c.sound.notesLeft(1); left.count() > 0 && !escaped; left = c.sound.notesLeft(1)) {
      // Only the silence is left.
      if (!told && left.count() == 1) {
        silenceBegins();
        told = true;
      }
      // Sleeps only until the notes left change, then empties the key queue; an Esc anywhere among
      // those keys ends the loop at its next test.
      c.rt.timedWait(left.untilChange());
      for (std::string key = c.rt.pollKey(); !key.empty(); key = c.rt.pollKey())
        escaped = escaped || static_cast<unsigned char>(key[0]) == kEscape;
    }
    c.sound.stopSound();
  }
  c.sound.closeSound();
  return !escaped;
}

// Blanks take part in the alignment but give no answer of their own; the answers of one item are
// stored in a single call.
void recordCopy(Core& c, progress::Source source, morse::Language code, const std::string& item,
                const std::string& typed, int tempo) {
  std::vector<progress::Answer> answers;
  for (const text::AlignedCharacter& place : text::alignCopy(item, typed).places)
    if (!place.isBlank())
      answers.push_back({.code = code, .speedTempo = tempo, .source = source, .sent = place.sent,
                         .answered = place.typed, .verdict = progress::verdictOf(place.verdict)});
  c.progress.recordAll(std::move(answers));
}

void runTypedPractice(Core& c, const TypedPractice& p,
                      const std::function<TypedItems(const std::vector<int>&)>& prepare) {
  static const TypedTexts t;
  // The common fields go behind the practice's own, which is why `own` below is the offset of the
  // first common value.
  std::vector<Choice> fields = p.fields;
  for (Choice& common : commonFields(t)) fields.push_back(std::move(common));
  applyKeptChoices(c, p.key, fields);
  const std::optional<std::vector<int>> values = c.rt.askChoices(p.caption, fields);
  if (!values) return;
  // Kept before `prepare` may refuse them, so the dialog opens with the same choices next time; a
  // cancelled dialog keeps nothing.
  keepChoices(c, p.key, *values);

  const size_t own = p.fields.size();
  TypedItems items = prepare(std::vector<int>(values->begin(), values->begin() + static_cast<long>(own)));
  if (!items.problem.empty()) {
    c.rt.messageBox(p.caption, items.problem, ButtonSet::Ok, BoxIcon::Exclamation);
    return;
  }
  // With one own field, as in the word practice, values[0] goes to `prepare` and values[1] to
  // values[4] are fixed speed, step, by minutes and length.
  const material::SessionChoices choices{(*values)[own] != 0, (*values)[own + 1], (*values)[own + 2] != 0,
                                         (*values)[own + 3]};
  material::TypedSession session(choices, c.s.speedTempo, std::move(items.draw));
  const int16_t userTempo = c.s.speedTempo;
  ItemSound sound(c);
  OFBTN(c);
  const Clock::time_point start = c.host.now();
  bool ended = false;
  // Time is checked only between items, so an item begun before the limit can still be answered
  // after it.
  while (!session.over(c.host.now() - start)) {
    const std::string item = session.nextItem();
    c.host.setText(control::kText9, statusLine(p, session, t));
    // Must precede playItem, which sets the sound's tempo from this field.
    c.s.speedTempo = static_cast<int16_t>(session.tempo());
    sound.nextItem();
    playItem(c, item);
    const std::optional<std::string> typed = readTypedLine(c, t.prompt, items.longest, items.romaji(c));
    if (!typed) {
      ended = true;
      break;
    }
    // Read before judge, which may move the session's tempo; the answers belong to the speed the
    // item was heard at.
    const int sentAt = session.tempo();
    const material::TypedVerdict verdict = session.judge(item, *typed);
    recordCopy(c, p.source, items.code, item, *typed, sentAt);
    c.host.setText(control::kText10, verdict.right ? t.right + item + "  +" + std::to_string(verdict.points) + t.points
                                                   : t.wrong + item + t.typedWas + *typed);
    c.host.setText(control::kText9, statusLine(p, session, t));
  }
  // The session's last speed stays in the session for the result box, while the window returns to
  // the user's.
  c.s.speedTempo = userTempo;
  ONBTN(c);
  // A session stopped before its first answer has nothing to show.
  if (!ended || session.sent() > 1)
    c.rt.messageBox(p.caption, resultText(c, p, items.code, session, t, ended), ButtonSet::Ok, BoxIcon::Information);
  c.host.setText(control::kText9, " ");
}

}  // namespace tambril
