// The commands that drive a reception run: Start, repeat, pause, quit, and the switching of
// the controls around the keyboard-driven modes.
#include <exception>
#include <string_view>

#include "app/copy_check.h"
#include "app/parameters.h"
#include "app/playback.h"
#include "app/run_control.h"
#include "app/settings_handlers.h"
#include "app/text_setup.h"
#include "formats/control_names.h"
#include "text/sjis.h"

namespace tambril {
namespace {

// Switched off while a keyboard-driven mode runs, in this order.
constexpr control::Id kModeControls[] = {
    control::kButton1, control::kButton2, control::kButton3, control::kButton4, control::kButton5,
    control::kButton6, control::kButton7, control::kButton8, control::kButton9, control::kRadio1,
    control::kRadio2,  control::kRadio3,  control::kRadio4,  control::kCheck1,  control::kCheck2,
    control::kCheck3,  control::kEdit1,   control::kEdit2};

// A run takes the focus from Start, so Space or Return during it opens the pause box instead of
// pressing Start again.
void focusForRun(Core& c) { c.host.setFocus(control::kMainForm); }

}  // namespace

void BUTTON1_ON(Core& c) {
  focusForRun(c);
  // The speed test is always played in European code.
  if (traitsOf(c.s.practiceMode).measuresSpeed) {
    ENG_ON(c);
    c.host.setChecked(control::kRadio1, true);
    c.host.setChecked(control::kRadio2, false);
  }
  SET(c);
  CWSOUND(c);
  c.s.lastRunLanguage = c.s.language;
  checkCopyAfterRun(c);
}

void BUTTON9_ON(Core& c) {
  if (c.s.language != c.s.lastRunLanguage) {
    c.host.beep();
    return;
  }
  focusForRun(c);
  CWSOUND(c);
  checkCopyAfterRun(c);
}

void PAUSE(Core& c) {
  static const std::string caption = text::sjis("一時停止"), question = text::sjis("準備はいいですか？");
  c.s.dialogAnswer = static_cast<float>(c.rt.messageBox(caption, question, ButtonSet::Ok, BoxIcon::Stop));
}

void BUTTON2_ON(Core& c) {
  static const std::string captionTail = "JAPANESE Version", saveCaption = "save data",
                           cannotSave = text::sjis("保存できません");
  c.rt.messageBox(c.s.appTitle + captionTail, c.s.farewellText, ButtonSet::Ok, BoxIcon::None);
  // The quit command's own trap: any failure to save ends in the one box, then the program ends.
  bool saved = false;
  try {
    saved = writeParameters(c);
  } catch (const std::exception&) {
    saved = false;
  }
  if (!saved) c.rt.messageBox(saveCaption, cannotSave, ButtonSet::Ok, BoxIcon::None);
  throw ProgramEnd{0};
}

void OFBTN(Core& c) {
  for (control::Id control : kModeControls) c.host.setEnabled(control, false);
}

void ONBTN(Core& c) {
  for (control::Id control : kModeControls) c.host.setEnabled(control, true);
}

}  // namespace tambril
