// Speed and tone: the two settings that shape every note, their displays and their buttons.
#include "app/trainer.h"
#include "formats/control_names.h"
#include "morse/timing.h"
#include "text/number_text.h"

namespace tambril {

void Trainer::SPEED() {
  if (s.speedTempo == 0) s.speedTempo = morse::kDefaultTempo;
  s.speedCpm = morse::speedCpmFor(s.speedTempo);
  host.setText(control::kEdit1, " " + text::numberText(s.speedCpm));
  sound.setVoiceAccent(1, s.speedTempo, 255, 1, 200);
}

void Trainer::TONE() {
  if (s.toneNote == 0) s.toneNote = morse::kDefaultToneNote;
  s.toneHz = morse::toneHzFor(s.toneNote);
  host.setText(control::kEdit2, " " + text::numberText(s.toneHz));
  // The tone reaches the sound only through the values of later notes.
  sound.setVoiceAccent(1, s.speedTempo, 255, 1, 200);
}

void Trainer::BUTTON3_ON() {
  const double typed = text::leadingNumber(host.text(control::kEdit1));
  if (morse::typedCpmAccepted(typed)) {
    s.speedTempo = static_cast<int16_t>(morse::tempoForCpm(typed));
  } else {
    host.beep();
    host.beep();
  }
  SPEED();
}

void Trainer::BUTTON4_ON() {
  s.toneNote = morse::kDefaultToneNote;
  TONE();
}

void Trainer::BUTTON5_ON() {
  if (s.speedTempo >= morse::kFastestStepTempo) return;
  ++s.speedTempo;
  SPEED();
}

void Trainer::BUTTON6_ON() {
  if (s.speedTempo <= morse::kSlowestStepTempo) return;
  --s.speedTempo;
  SPEED();
}

void Trainer::BUTTON7_ON() {
  if (s.toneNote >= morse::kHighestToneNote) return;
  ++s.toneNote;
  TONE();
}

void Trainer::BUTTON8_ON() {
  if (s.toneNote <= morse::kLowestToneNote) return;
  --s.toneNote;
  TONE();
}

}  // namespace tambril
