// Reinforcement practice: the user picks up to 20 characters, hears random groups made of just
// those, and picks again, until Esc.
#include <utility>

#include "app/copy_check.h"
#include "app/keyboard_modes.h"
#include "app/mode_menu.h"
#include "app/playback.h"
#include "app/run_control.h"
#include "app/text_setup.h"
#include "formats/control_names.h"
#include "morse/language.h"
#include "text/sjis.h"

namespace tambril {
namespace {

constexpr unsigned char kEnter = 13, kEsc = 27, kBlank = 32, kHighestLatin = 160;
constexpr size_t kMostChosen = 20;

// The user's choice of characters into `workText`; false when Esc ends the mode.
bool choose(Core& c, std::string& workText) {
  for (;;) {
    const std::string typedKey = readModeKey(c);
    if (typedKey.empty()) continue;
    const unsigned char key = static_cast<unsigned char>(typedKey[0]);
    if (key == kEsc) return false;
    if (key == kEnter && !workText.empty()) return true;
    if (!reinforcementAccepts(c.s, key)) {
      c.host.beep();
      continue;
    }
    if (key > kBlank && workText.find(typedKey) == std::string::npos) workText += typedKey;
    if (workText.size() == kMostChosen) return true;
    c.host.setText(control::kText10, workText);
  }
}

}  // namespace

bool reinforcementAccepts(const State& s, unsigned char key) {
  if (s.language == morse::kEuropean) return key <= kHighestLatin;
  // Japanese code: only the kana and whatever digits and symbols the generator last used.
  const std::string known = s.sentences.entries[kJapaneseLetterSetEntry] + s.symbolSet + s.digitSet;
  return known.find(static_cast<char>(key)) != std::string::npos;
}

void reinforcement(Core& c) {
  static const std::string prompt = text::sjis("強化練習したい文字を入力してください。終了は[ESC］"),
                           hint = text::sjis(" ２０文字までです!    [ﾘﾀｰﾝ(ｴﾝﾀｰ)]ｷｰで始まります  [ESC]で終了します");
  for (;;) {
    OFBTN(c);
    c.host.setText(control::kText10, prompt);
    c.host.setText(control::kText9, hint);
    // The adaptive drill's characters, once, in place of the first choice.
    std::string workText = std::exchange(c.drillCharacters, {});
    const bool drill = !workText.empty();
    if (drill) {
      c.host.setText(control::kText10, workText);
    } else if (!choose(c, workText)) {
      LTXT_ON(c);
      ONBTN(c);
      return;
    }

    c.s.practiceText = workText;
    CWMAKE(c);
    // The drill is copied by ear and checked, so it shows whether the learner improved.
    if (drill) playJudgedRun(c, progress::Source::CopyCheck);
    else CWSOUND(c);
  }
}

}  // namespace tambril
