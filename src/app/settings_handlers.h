#pragma once
// The settings menus, radio buttons and check boxes.

#include "app/core.h"

namespace tambril {

void LEX_ON(Core& c, int ratio);
void NUX_ON(Core& c, int ratio);
void SYX_ON(Core& c, int ratio);
void SP_ON(Core& c, int spacing);
void SPC_ON(Core& c);
void AUT_ON(Core& c);
void MAN_ON(Core& c);
void ENG_ON(Core& c);
void JAP_ON(Core& c);
void CHECK1_ON(Core& c);
void CHECK2_ON(Core& c);
void CHECK3_ON(Core& c);

}  // namespace tambril
