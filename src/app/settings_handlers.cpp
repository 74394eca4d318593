// The settings items: each sets one setting; the main loop shows it at its next refresh.
#include <cmath>

#include "app/trainer.h"
#include "morse/language.h"
#include "text/number_text.h"
#include "text/sjis.h"

namespace tambril {

void Trainer::LEX_ON(int ratio) { s.letterRatio = static_cast<int16_t>(ratio); }
void Trainer::NUX_ON(int ratio) { s.digitRatio = static_cast<int16_t>(ratio); }
void Trainer::SYX_ON(int ratio) { s.symbolRatio = static_cast<int16_t>(ratio); }

void Trainer::SP_ON(int spacing) {
  s.spacing = static_cast<float>(spacing);
  SPC_ON();
}

void Trainer::SPC_ON() {
  static const std::string randomText = text::sjis("ﾗﾝﾀﾞﾑ");
  s.spacingText = s.spacing == 10 ? randomText : text::numberText(std::lround(s.spacing));
}

void Trainer::AUT_ON() { s.runMode = kContinuousRuns; }
void Trainer::MAN_ON() { s.runMode = kStopAfterEachText; }
void Trainer::ENG_ON() { s.language = morse::kEuropean; }
void Trainer::JAP_ON() { s.language = morse::kJapanese; }

// The check boxes only show whether a kind takes part; its ratio menu decides.
void Trainer::CHECK1_ON() {}
void Trainer::CHECK2_ON() {}
void Trainer::CHECK3_ON() {}

}  // namespace tambril
