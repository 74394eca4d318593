#include "app/copy_check.h"

#include "morse/language.h"
#include "morse/practice_mode.h"
#include "text/romaji.h"
#include "text/sjis.h"

namespace tambril {

std::optional<text::CopyCheck> checkCopy(Core& c, const std::string& sent) {
  static const std::string title = text::sjis("受信後に照合"), prompt = text::sjis("受信した文字を入力してください"),
                           resultTitle = text::sjis("照合結果");
  std::optional<std::string> copy = c.rt.askCopy(title, prompt);
  if (!copy) return std::nullopt;
  if (c.s.language == morse::kJapanese && c.options.preferences().romajiKana) *copy = text::romajiToKana(*copy);
  text::CopyCheck check = text::alignCopy(sent, *copy);
  c.rt.showCopyCheck(resultTitle, check);
  return check;
}

void checkCopyAfterRun(Core& c) {
  const bool reception =
      c.s.practiceMode == morse::mode::kSentences || c.s.practiceMode == morse::mode::kRandomGroups;
  if (reception && c.options.preferences().copyCheck) checkCopy(c, c.s.practiceText);
}

}  // namespace tambril
