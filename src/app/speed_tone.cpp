// Speed and tone: the two settings that shape every note, their displays and their buttons.
#include "app/speed_tone.h"

#include <algorithm>

#include "formats/control_names.h"
#include "morse/timing.h"
#include "text/number_text.h"
#include "text/sjis.h"

namespace tambril {

void SPEED(Core& c) {
  if (c.s.speedTempo == 0) c.s.speedTempo = morse::kDefaultTempo;
  c.s.speedCpm = morse::speedCpmFor(c.s.speedTempo);
  const morse::SpeedScale scale = speedScaleOf(c);
  if (scale.wpm != c.speedBoxInWpm) {
    static const std::string cpmCaption = text::sjis(" 速度 約(字/分) :"), wpmCaption = text::sjis(" 速度 (WPM) :");
    c.speedBoxInWpm = scale.wpm;
    c.host.setText(control::kButton3, scale.wpm ? wpmCaption : cpmCaption);
  }
  c.host.setText(control::kEdit1, " " + (scale.wpm ? " " + scale.shown(c.s.speedTempo) : text::numberText(c.s.speedCpm)));
  c.sound.setTempo(c.s.speedTempo);
}

void TONE(Core& c) {
  if (c.s.toneNote == 0) c.s.toneNote = morse::kDefaultToneNote;
  c.s.toneHz = morse::toneHzFor(c.s.toneNote);
  c.host.setText(control::kEdit2, " " + text::numberText(c.s.toneHz));
  // The tone reaches the sound only through the values of later notes.
  c.sound.setTempo(c.s.speedTempo);
}

void BUTTON3_ON(Core& c) {
  const double typed = text::leadingNumber(c.host.text(control::kEdit1));
  if (const std::optional<int> tempo = speedScaleOf(c).typedTempo(typed)) {
    c.s.speedTempo = static_cast<int16_t>(*tempo);
  } else {
    c.host.beep();
    c.host.beep();
  }
  SPEED(c);
}

void BUTTON4_ON(Core& c) {
  c.s.toneNote = morse::kDefaultToneNote;
  TONE(c);
}

void BUTTON5_ON(Core& c) {
  const morse::SpeedScale scale = speedScaleOf(c);
  if (c.s.speedTempo >= scale.fastestTempo()) return;
  c.s.speedTempo = static_cast<int16_t>(std::min(scale.fastestTempo(), c.s.speedTempo + scale.stepTempo()));
  SPEED(c);
}

void BUTTON6_ON(Core& c) {
  const morse::SpeedScale scale = speedScaleOf(c);
  if (c.s.speedTempo <= scale.slowestTempo()) return;
  c.s.speedTempo = static_cast<int16_t>(std::max(scale.slowestTempo(), c.s.speedTempo - scale.stepTempo()));
  SPEED(c);
}

void BUTTON7_ON(Core& c) {
  if (c.s.toneNote >= morse::kHighestToneNote) return;
  ++c.s.toneNote;
  TONE(c);
}

void BUTTON8_ON(Core& c) {
  if (c.s.toneNote <= morse::kLowestToneNote) return;
  --c.s.toneNote;
  TONE(c);
}

}  // namespace tambril
