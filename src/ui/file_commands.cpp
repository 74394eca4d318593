#include "app/trainer.h"

namespace tambril {

void Trainer::OP_ON() {}
void Trainer::DSP_ON() {}
void Trainer::PRN_ON() {}

}  // namespace tambril
