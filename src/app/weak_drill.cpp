#include "app/weak_drill.h"

#include "app/keyboard_modes.h"
#include "app/mode_menu.h"
#include "progress/weakest.h"
#include "text/sjis.h"

namespace tambril {

void WEAKDRILL_ON(Core& c) {
  static const std::string caption = text::sjis("苦手な文字で強化練習"),
                           tooFew = text::sjis("苦手な文字を選ぶには、この符号で2文字以上をそれぞれ10回以上"
                                               "「5:ｷｰで解答」で答えてください。");
  // Only characters mode 6 would let the user choose in this code.
  std::vector<progress::CharacterAccuracy> rows;
  for (progress::CharacterAccuracy& row : c.progress.accuracy(c.s.language)) {
    const bool one = row.character.size() == 1 && static_cast<unsigned char>(row.character[0]) > ' ';
    if (one && reinforcementAccepts(c.s, static_cast<unsigned char>(row.character[0]))) rows.push_back(std::move(row));
  }
  std::string chosen;
  for (const std::string& character : progress::weakestCharacters(rows)) chosen += character;
  if (chosen.empty()) {
    c.rt.messageBox(caption, tooFew, ButtonSet::Ok, BoxIcon::Information);
    return;
  }
  c.drillCharacters = chosen;
  KYOUKA_ON(c);
}

}  // namespace tambril
