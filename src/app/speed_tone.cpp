#include "app/trainer.h"

namespace tambril {

void Trainer::SPEED() {}
void Trainer::TONE() {}
void Trainer::BUTTON3_ON() {}
void Trainer::BUTTON4_ON() {}
void Trainer::BUTTON5_ON() {}
void Trainer::BUTTON6_ON() {}
void Trainer::BUTTON7_ON() {}
void Trainer::BUTTON8_ON() {}

}  // namespace tambril
