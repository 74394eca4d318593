// The commands that drive a reception run: Start, repeat, pause, quit, and the switching of
// the controls around the keyboard-driven modes.
#include <exception>
#include <string_view>

#include "app/trainer.h"
#include "formats/control_names.h"
#include "text/sjis.h"

namespace tambril {
namespace {

// Switched off while a keyboard-driven mode runs, in this order.
constexpr std::string_view kModeControls[] = {
    control::kButton1, control::kButton2, control::kButton3, control::kButton4, control::kButton5,
    control::kButton6, control::kButton7, control::kButton8, control::kButton9, control::kRadio1,
    control::kRadio2,  control::kRadio3,  control::kRadio4,  control::kCheck1,  control::kCheck2,
    control::kCheck3,  control::kEdit1,   control::kEdit2};

}  // namespace

// A run takes the focus from Start, so Space or Return during it opens the pause box instead of
// pressing Start again.
void Trainer::focusForRun() { host.setFocus(control::kMainForm); }

void Trainer::BUTTON1_ON() {
  focusForRun();
  // The speed test is always played in European code.
  if (s.practiceMode == morse::mode::kSpeedTest) {
    ENG_ON();
    host.setChecked(control::kRadio1, true);
    host.setChecked(control::kRadio2, false);
  }
  SET();
  CWSOUND();
  s.lastRunLanguage = s.language;
}

void Trainer::BUTTON9_ON() {
  if (s.language != s.lastRunLanguage) {
    host.beep();
    return;
  }
  focusForRun();
  CWSOUND();
}

void Trainer::PAUSE() {
  static const std::string caption = text::sjis("一時停止"), question = text::sjis("準備はいいですか？");
  s.dialogAnswer = static_cast<float>(rt.messageBox(caption, question, ButtonSet::Ok, BoxIcon::Stop));
}

void Trainer::BUTTON2_ON() {
  static const std::string captionTail = "JAPANESE Version", saveCaption = "save data",
                           cannotSave = text::sjis("保存できません");
  rt.messageBox(s.appTitle + captionTail, s.farewellText, ButtonSet::Ok, BoxIcon::None);
  // The quit command's own trap: any failure to save ends in the one box, then the program ends.
  bool saved = false;
  try {
    saved = writeParameters();
  } catch (const std::exception&) {
    saved = false;
  }
  if (!saved) rt.messageBox(saveCaption, cannotSave, ButtonSet::Ok, BoxIcon::None);
  throw ProgramEnd{0};
}

void Trainer::OFBTN() {
  for (std::string_view control : kModeControls) host.setEnabled(control, false);
}

void Trainer::ONBTN() {
  for (std::string_view control : kModeControls) host.setEnabled(control, true);
}

}  // namespace tambril
