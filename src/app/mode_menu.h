#pragma once
// The mode menu: each item selects a practice mode and titles the window.

#include "app/core.h"

namespace tambril {

void LTXT_ON(Core& c);
void LRDM_ON(Core& c);
void LTR_ON(Core& c);
void LBK_ON(Core& c);
void CHK_ON(Core& c);
void KYOUKA_ON(Core& c);
void SOUGOU_ON(Core& c);
void TEST_ON(Core& c);

}  // namespace tambril
