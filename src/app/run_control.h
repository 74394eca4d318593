#pragma once
// Reception run control: Start, repeat, pause, quit, and the controls a keyboard-driven mode switches off.

#include "app/core.h"

namespace tambril {

void BUTTON1_ON(Core& c);
void BUTTON2_ON(Core& c);
void BUTTON9_ON(Core& c);
void PAUSE(Core& c);
void OFBTN(Core& c);
void ONBTN(Core& c);

}  // namespace tambril
