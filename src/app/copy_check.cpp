#include "app/copy_check.h"

#include <vector>

#include "morse/language.h"
#include "morse/practice_mode.h"
#include "progress/copy_verdict.h"
#include "text/romaji.h"
#include "text/sjis.h"

namespace tambril {

namespace {

constexpr int kMostExtraKeptBeyondSent = 64;

}  // namespace

std::optional<text::CopyCheck> checkCopy(Core& c, const std::string& sent, progress::Source source) {
  static const std::string title = text::sjis("受信後に照合"), prompt = text::sjis("受信した文字を入力してください"),
                           resultTitle = text::sjis("照合結果");
  const bool romaji = c.s.language == morse::kJapanese && c.preferences.romajiKana;
  std::optional<std::string> copy = c.rt.askCopy(title, prompt, romaji);
  if (!copy) return std::nullopt;
  // Letters the box left as typed (a lone n at the end) become kana too.
  if (romaji) *copy = text::romajiToKana(*copy);
  text::CopyCheck check = text::alignCopy(sent, *copy);
  // Extra characters are kept up to as many as were sent and a few: a huge paste is no learning,
  // and a write each would hold the window for minutes.
  int extrasLeft = check.right + check.wrong + check.missed + kMostExtraKeptBeyondSent;
  std::vector<progress::Answer> answers;
  for (const text::AlignedCharacter& place : check.places) {
    if (place.isBlank() || (place.verdict == text::CopyVerdict::Extra && extrasLeft-- <= 0)) continue;
    answers.push_back({.code = c.s.language, .speedTempo = c.s.speedTempo, .source = source, .sent = place.sent,
                       .answered = place.typed, .verdict = progress::verdictOf(place.verdict)});
  }
  c.progress.recordAll(std::move(answers));
  c.rt.showCopyCheck(resultTitle, check);
  return check;
}

void checkCopyAfterRun(Core& c) {
  const bool reception =
      c.s.practiceMode == morse::mode::kSentences || c.s.practiceMode == morse::mode::kRandomGroups;
  if (reception && c.preferences.copyCheck) checkCopy(c, c.s.practiceText, progress::Source::CopyCheck);
}

}  // namespace tambril
