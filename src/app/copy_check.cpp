#include "app/copy_check.h"

#include <utility>
#include <vector>

#include "app/playback.h"
#include "formats/control_names.h"
#include "morse/language.h"
#include "progress/copy_verdict.h"
#include "text/characters.h"
#include "text/number_text.h"
#include "text/romaji.h"
#include "text/sjis.h"

namespace tambril {

namespace {

constexpr int kMostExtraKeptBeyondSent = 64;

size_t charactersIn(std::string_view sjis) {
  size_t n = 0;
  for (size_t i = 0; i < sjis.size(); ++n) text::nextCharacter(sjis, i);
  return n;
}

// The first `most` characters of a Shift-JIS text.
std::string firstCharacters(const std::string& sjis, size_t most) {
  size_t i = 0;
  for (size_t n = 0; n < most && i < sjis.size(); ++n) text::nextCharacter(sjis, i);
  return sjis.substr(0, i);
}

bool hasCharacter(std::string_view sjis) { return sjis.find_first_not_of(' ') != std::string_view::npos; }

// The run's text comes on screen with the result, where it was hidden.
void showRunText(Core& c) { c.host.setText(control::kText10, c.s.shownText); }

// Sets `judged` for one run, also when the program ends inside it.
class JudgedRun {
 public:
  explicit JudgedRun(Core& c) : c_(c) { c_.run.judged = true; }
  ~JudgedRun() { c_.run.judged = false; }
  JudgedRun(const JudgedRun&) = delete;
  JudgedRun& operator=(const JudgedRun&) = delete;

 private:
  Core& c_;
};

}  // namespace

std::optional<text::CopyCheck> checkCopy(Core& c, const std::string& sent, progress::Source source,
                                         const std::string& typed) {
  static const std::string title = text::sjis("受信後に照合"), prompt = text::sjis("受信した文字を入力してください"),
                           resultTitle = text::sjis("照合結果"), cutTitle = text::sjis("写しが長すぎます"),
                           cutBefore = text::sjis("写しは送信した文字の10倍ほどまでです。初めの"),
                           cutAfter = text::sjis("文字だけを照合します。");
  const bool romaji = c.s.language == morse::kJapanese && c.preferences.romajiKana;
  const size_t most = text::mostCopyCharacters(charactersIn(sent));
  std::optional<std::string> copy = c.rt.askCopy({title, prompt, romaji, typed, most});
  if (!copy) return std::nullopt;
  // A paste gone wrong is no copy: it is cut, and the user told.
  if (charactersIn(*copy) > most) {
    *copy = firstCharacters(*copy, most);
    c.rt.messageBox(cutTitle, cutBefore + text::numberText(static_cast<long>(most)) + cutAfter, ButtonSet::Ok,
                    BoxIcon::Information);
  }
  // Letters the box left as typed (a lone n at the end) become kana too.
  if (romaji) *copy = text::romajiToKana(*copy);
  text::CopyCheck check = text::alignCopy(sent, *copy);
  // Extra characters are kept up to as many as were sent and a few: a huge paste is no learning,
  // and a write each would hold the window for minutes.
  int extrasLeft = check.right + check.wrong + check.missed + 2 * check.swapped + kMostExtraKeptBeyondSent;
  std::vector<progress::Answer> answers;
  for (const text::AlignedCharacter& place : check.places) {
    if (place.isBlank() || (place.verdict == text::CopyVerdict::Extra && extrasLeft-- <= 0)) continue;
    // A swapped character is kept as heard: the one sent, answered as itself.
    const std::string& answered = place.verdict == text::CopyVerdict::Swapped ? place.sent : place.typed;
    answers.push_back({.code = c.s.language, .speedTempo = c.s.speedTempo, .source = source, .sent = place.sent,
                       .answered = answered, .verdict = progress::verdictOf(place.verdict),
                       .effectiveTempo = effectiveTempoNow(c)});
  }
  c.progress.recordAll(std::move(answers));
  showRunText(c);
  c.rt.showCopyCheck(resultTitle, check);
  return check;
}

std::optional<text::CopyCheck> checkHeardCopy(Core& c, progress::Source source) {
  const std::string heard = c.run.heard, typed = std::exchange(c.run.typed, {});
  std::optional<text::CopyCheck> check;
  // Nothing sounded (Esc in the start signal): nothing to copy.
  if (hasCharacter(heard)) check = checkCopy(c, heard, source, typed);
  if (!check) showRunText(c);
  return check;
}

std::optional<text::CopyCheck> playJudgedRun(Core& c, progress::Source source) {
  {
    JudgedRun judged(c);
    CWSOUND(c);
  }
  return checkHeardCopy(c, source);
}

void checkCopyAfterRun(Core& c) {
  if (!traitsOf(c.s.practiceMode).copyChecked || !c.preferences.copyCheck) return;
  checkHeardCopy(c, progress::Source::CopyCheck);
  pauseAfterRun(c);
}

}  // namespace tambril
