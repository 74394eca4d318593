// Key learning: every key typed is played and shown large, until Enter.
#include "app/trainer.h"
#include "formats/control_names.h"

namespace tambril {

std::string Trainer::readModeKey() {
  host.setFocus(control::kMainForm);
  std::string key = rt.readKey();
  rt.step();
  return key;
}

void Trainer::keyLearning() {
  for (;;) {
    // The code of each key follows from the key itself, not from the language buttons.
    host.setChecked(control::kRadio1, false);
    host.setChecked(control::kRadio2, false);
    OFBTN();
    host.setText(control::kText9, s.endHint);

    std::string key = readModeKey();
    while (key.empty()) {
      host.beep();
      key = readModeKey();
    }
    if (key == "\r") {
      LTXT_ON();
      ONBTN();
      return;
    }
    s.practiceText = key;
    CWSOUND();
  }
}

}  // namespace tambril
