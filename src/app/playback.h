#pragma once
// Playback: sounding one character, the signals around a text, and a whole practice text.

#include "app/core.h"

namespace tambril {

void CWCODE(Core& c);
void CWSOUND(Core& c);
void CWSTART(Core& c);
void CWEND(Core& c);

}  // namespace tambril
