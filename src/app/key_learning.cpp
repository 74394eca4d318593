// Key learning: every key typed is played and shown large, until Enter.
#include "app/keyboard_modes.h"
#include "app/mode_menu.h"
#include "app/playback.h"
#include "app/run_control.h"
#include "formats/control_names.h"

namespace tambril {

std::string readModeKey(Core& c) {
  c.host.setFocus(control::kMainForm);
  std::string key = c.rt.readKey();
  c.rt.step();
  return key;
}

void keyLearning(Core& c) {
  for (;;) {
    // The code of each key follows from the key itself, not from the language buttons.
    c.host.setChecked(control::kRadio1, false);
    c.host.setChecked(control::kRadio2, false);
    OFBTN(c);
    c.host.setText(control::kText9, c.s.endHint);

    std::string key = readModeKey(c);
    while (key.empty()) {
      c.host.beep();
      key = readModeKey(c);
    }
    if (key == "\r") {
      LTXT_ON(c);
      ONBTN(c);
      return;
    }
    c.s.practiceText = key;
    CWSOUND(c);
  }
}

}  // namespace tambril
