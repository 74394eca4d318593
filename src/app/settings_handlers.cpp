// The settings items: each sets one setting; the main loop shows it at its next refresh.
#include <cmath>

#include "app/settings_handlers.h"
#include "morse/language.h"
#include "text/number_text.h"
#include "text/sjis.h"

namespace tambril {

void LEX_ON(Core& c, int ratio) { c.s.letterRatio = static_cast<int16_t>(ratio); }
void NUX_ON(Core& c, int ratio) { c.s.digitRatio = static_cast<int16_t>(ratio); }
void SYX_ON(Core& c, int ratio) { c.s.symbolRatio = static_cast<int16_t>(ratio); }

void SP_ON(Core& c, int spacing) {
  c.s.spacing = static_cast<float>(spacing);
  SPC_ON(c);
}

void SPC_ON(Core& c) {
  static const std::string randomText = text::sjis("ﾗﾝﾀﾞﾑ");
  c.s.spacingText = c.s.spacing == 10 ? randomText : text::numberText(std::lround(c.s.spacing));
}

void AUT_ON(Core& c) { c.s.runMode = kContinuousRuns; }
void MAN_ON(Core& c) { c.s.runMode = kStopAfterEachText; }
void ENG_ON(Core& c) { c.s.language = morse::kEuropean; }
void JAP_ON(Core& c) { c.s.language = morse::kJapanese; }

// The check boxes only show whether a kind takes part; its ratio menu decides.
void CHECK1_ON(Core&) {}
void CHECK2_ON(Core&) {}
void CHECK3_ON(Core&) {}

}  // namespace tambril
