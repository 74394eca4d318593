#include "app/instant_recognition.h"

#include "app/run_control.h"
#include "app/run_sound.h"
#include "app/typed_practice.h"
#include "formats/control_names.h"
#include "formats/sentence_table.h"
#include "material/material_file.h"
#include "material/recognition_timer.h"
#include "morse/code_table.h"
#include "morse/language.h"
#include "text/romaji.h"
#include "text/sjis.h"

namespace tambril {
namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

struct InstantTexts {
  std::string caption = text::sjis("瞬時認識"), count = text::sjis("文字数"), status = text::sjis(" 瞬時認識 "),
              limit = text::sjis("  制限 "), seconds = text::sjis("秒"), right = text::sjis("○ "),
              wrong = text::sjis("× "), late = text::sjis("× 時間切れ "), ms = text::sjis(" ミリ秒"),
              among = text::sjis("文字中"), copied = text::sjis("正解  平均反応 ");
};

constexpr unsigned char kEscape = 27;

// Sounds currentChar; returns as its last tone has been handed to the output, with the moment
// that tone ends at the listener's ear: the output's position, then the stream's latency. The
// silence after it is not waited for: a key typed then is timed as it comes.
Clock::time_point soundTimed(Core& c) {
  const std::vector<morse::NoteSpec> notes = morse::notesFor(c.s.currentChar, c.s.language, c.s.toneNote);
  int trailing = 0;
  for (auto it = notes.rbegin(); it != notes.rend() && it->value == 0; ++it) ++trailing;
  for (const morse::NoteSpec& note : notes) c.sound.setVoiceNote(1, note.value, note.length, 1);
  c.sound.startSound();
  Clock::time_point heard = c.host.now();
  for (morse::NotesLeft left = c.sound.notesLeft(1); left.count() > trailing; left = c.sound.notesLeft(1)) {
    // While only the last tone and its silences are left, the next change is that tone's end.
    if (left.count() == trailing + 1)
      heard = c.host.now() + duration_cast<Clock::duration>(left.untilChange() + c.sound.outputLatency());
    c.rt.timedWait(left.untilChange());
  }
  return heard;
}

struct TypedAnswer {
  std::string key;  // empty when nothing was typed in time
  Clock::time_point at;
};

// The answer typed by `deadline`: one key, or in Wabun with romaji on, the kana its letters make
// (shown as they are typed), timed at the key that completed it; a kana still pending at the
// deadline (a lone "n") is taken as its last key left it.
TypedAnswer answerBy(Core& c, Clock::time_point deadline) {
  const bool romaji = c.s.language == morse::kJapanese && c.preferences.romajiKana;
  text::RomajiComposer composer;
  Clock::time_point lastKey{};
  for (;;) {
    const std::string key = c.rt.pollKey();
    if (key.empty()) {
      if (c.host.now() >= deadline) break;
      c.rt.stepUntil(deadline);
      continue;
    }
    lastKey = c.host.now();
    if (!romaji || static_cast<unsigned char>(key[0]) == kEscape) return {key, lastKey};
    if (std::string kana = composer.feed(static_cast<unsigned char>(key[0])); !kana.empty()) return {kana, lastKey};
    c.host.setText(control::kText10, "  " + composer.pending());
  }
  if (composer.pending().empty()) return {{}, c.host.now()};
  return {composer.finish(), lastKey};
}

}  // namespace

// The characters of the code's letter set that sound.
std::string recognitionCharacters(const State& s) {
  const std::string& letters =
      s.sentences.entries[s.language == morse::kJapanese ? kJapaneseLetterSetEntry : kEuropeanLetterSetEntry];
  std::string out;
  for (char ch : letters)
    if (ch != ' ' && material::sendable(std::string_view(&ch, 1), s.language)) out += ch;
  return out.empty() ? std::string("ETIANMSURWDKGOHVFLPJBXCYZQ") : out;
}

void INSTANT_ON(Core& c) {
  static const InstantTexts t;
  std::vector<Choice> fields{Choice::number(t.count, 50, 10, 500)};
  const std::optional<std::vector<int>> values = c.rt.askChoices(t.caption, fields);
  if (!values) return;
  const int count = (*values)[0];
  const std::string set = recognitionCharacters(c.s);
  const morse::Language code = c.s.language;
  material::RecognitionTimer timer;
  std::string reactions = c.progress.value(material::reactionsKey(code)).value_or("");
  ItemSound sound(c);
  OFBTN(c);
  c.host.setFocus(control::kMainForm);
  int done = 0, right = 0;
  long totalMs = 0;
  bool escaped = false;
  for (; done < count && !escaped; ++done) {
    // A key typed after the last limit ran out answers nothing.
    for (std::string late = c.rt.pollKey(); !late.empty(); late = c.rt.pollKey())
      escaped = escaped || static_cast<unsigned char>(late[0]) == kEscape;
    if (escaped) break;
    c.s.currentChar = std::string(1, set[static_cast<size_t>(c.random.draw(static_cast<int>(set.size())) - 1)]);
    sound.nextItem();
    const long limitMs = timer.limit().count();
    c.host.setText(control::kText9, t.status + std::to_string(done + 1) + "/" + std::to_string(count) + t.limit +
                                        std::to_string(limitMs / 1000) + "." + std::to_string(limitMs % 1000 / 100) +
                                        t.seconds);
    openRunSound(c);
    c.sound.setTempo(c.s.speedTempo);
    const Clock::time_point heard = soundTimed(c);
    const Clock::time_point deadline = heard + timer.limit();
    auto [key, typedAt] = answerBy(c, deadline);
    // A key typed before the tone reached the ear is timed as 0.
    const long reaction = std::max(0L, std::chrono::round<milliseconds>(typedAt - heard).count());
    c.sound.stopSound();
    c.sound.closeSound();
    if (!key.empty() && static_cast<unsigned char>(key[0]) == kEscape) {
      escaped = true;
      break;
    }
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 'a' + 'A');
    const bool inTime = !key.empty();
    const bool isRight = inTime && key == c.s.currentChar;
    timer.answered(isRight);
    right += isRight;
    c.progress.record({.code = code, .speedTempo = c.s.speedTempo, .source = progress::Source::Instant,
                       .sent = c.s.currentChar, .answered = key,
                       .verdict = isRight ? progress::Verdict::Right
                                          : (inTime ? progress::Verdict::Wrong : progress::Verdict::Missed)});
    if (inTime) {
      reactions = material::addReaction(reactions, static_cast<unsigned char>(c.s.currentChar[0]), milliseconds(reaction));
      totalMs += reaction;
    }
    c.host.setText(control::kText10, !inTime ? t.late + c.s.currentChar
                                             : (isRight ? t.right : t.wrong) + c.s.currentChar + "  " +
                                                   std::to_string(reaction) + t.ms);
  }
  c.progress.setValue(material::reactionsKey(code), reactions);
  ONBTN(c);
  if (!escaped)
    c.rt.messageBox(t.caption,
                    std::to_string(count) + t.among + std::to_string(right) + t.copied +
                        std::to_string(right ? totalMs / std::max(1, right) : 0) + t.ms,
                    ButtonSet::Ok, BoxIcon::Information);
  c.host.setText(control::kText9, " ");
}

}  // namespace tambril
