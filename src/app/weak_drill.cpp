/*
 * Picks the characters the user has lately copied worst in the current code and starts
 * reinforcement practice with them. Accuracy rows from the progress log are filtered,
 * weakestCharacters chooses among them, and after the user agrees the choice goes through
 * c.drillCharacters to KYOUKA_ON.
 */
#include "app/weak_drill.h"

#include "app/keyboard_modes.h"
#include "app/mode_menu.h"
#include "progress/weakest.h"
#include "text/kana.h"
#include "text/sjis.h"

namespace tambril {

void WEAKDRILL_ON(Core& c) {
  static const std::string caption = text::sjis("苦手な文字で強化練習"),
                           tooFew = text::sjis("苦手な文字を選ぶには、この符号で2文字以上をそれぞれ10回以上"
                                               "「5:ｷｰで解答」で答えてください。"),
                           chosenIs = text::sjis("苦手な文字 "), drilled = text::sjis(" で強化練習します。"),
                           basis = text::sjis("(各文字の最近 ") + std::to_string(ProgressLog::kRecentAnswers) +
                                   text::sjis(" 回の解答か最近 ") + std::to_string(ProgressLog::kRecentDays) +
                                   text::sjis(" 日間の解答の、多いほうで選びました)");
  // Only characters mode 6 would let the user choose in this code.
  std::vector<progress::CharacterAccuracy> rows;
  // Recent answers: a character learned since is no longer drilled for its first weeks.
  for (progress::CharacterAccuracy& row : c.progress.recentAccuracy(c.s.language)) {
    // The unsigned cast matters for bytes from 0x80 up: as a signed char 0xB1 would be -79 and
    // fail the comparison with a blank.
    const bool one = row.character.size() == 1 && static_cast<unsigned char>(row.character[0]) > ' ';
    if (one && reinforcementAccepts(c.s, static_cast<unsigned char>(row.character[0]))) rows.push_back(std::move(row));
  }
  std::string chosen;
  for (const std::string& character : progress::weakestCharacters(rows)) chosen += character;
  // No choice means too few answers so far; the box says what is needed and the drill does not
  // start.
  if (chosen.empty()) {
    c.rt.messageBox(caption, tooFew, ButtonSet::Ok, BoxIcon::Information);
    return;
  }
  if (c.rt.messageBox(caption, chosenIs + text::sjis(text::joinedKanaText(chosen)) + drilled + "\r" + basis, ButtonSet::OkCancel, BoxIcon::Information) !=
      kAnswerOk)
    return;
  // Set only after OK, so cancelling leaves the previous drill characters alone.
  c.drillCharacters = chosen;
  KYOUKA_ON(c);
}

}  // namespace tambril
