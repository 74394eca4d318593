#include "app/trainer.h"

namespace tambril {

void Trainer::HLP_ON() {}
void Trainer::BUTTON10_ON() {}
void Trainer::CW_ON() {}
void Trainer::FONTS_ON() {}

}  // namespace tambril
