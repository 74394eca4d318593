#pragma once
// Speed and tone: the two settings that shape every note, their displays and buttons.

#include "app/core.h"
#include "morse/speed_scale.h"

namespace tambril {

// The speed box's unit and range as the settings have them.
inline morse::SpeedScale speedScaleOf(const Core& c) { return {c.preferences.speedInWpm, c.preferences.wideSpeedRange}; }

void SPEED(Core& c);
void TONE(Core& c);
void BUTTON3_ON(Core& c);
void BUTTON4_ON(Core& c);
void BUTTON5_ON(Core& c);
void BUTTON6_ON(Core& c);
void BUTTON7_ON(Core& c);
void BUTTON8_ON(Core& c);

}  // namespace tambril
