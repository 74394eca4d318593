#pragma once
// Playback: sounding one character, the signals around a text, and a whole practice text.

#include "app/core.h"

namespace tambril {

void CWCODE(Core& c);
void CWSOUND(Core& c);
void CWSTART(Core& c);
void CWEND(Core& c);
// Whether Text10 still shows the text of the last Start run and the user wants it kept there
// until the next run.
bool keepsRunText(Core& c);

}  // namespace tambril
