#include "app/trainer.h"

namespace tambril {

void Trainer::LTXT_ON() {}
void Trainer::LRDM_ON() {}
void Trainer::LTR_ON() {}
void Trainer::LBK_ON() {}
void Trainer::CHK_ON() {}
void Trainer::KYOUKA_ON() {}
void Trainer::SOUGOU_ON() {}
void Trainer::TEST_ON() {}

}  // namespace tambril
