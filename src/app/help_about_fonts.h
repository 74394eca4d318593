#pragma once
// Help, about and the font of the big display.

#include "app/core.h"

namespace tambril {

void HLP_ON(Core& c);
void BUTTON10_ON(Core& c);
void CW_ON(Core& c);
void FONTS_ON(Core& c);

}  // namespace tambril
