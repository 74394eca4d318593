#include "app/trainer.h"

namespace tambril {

void Trainer::BUTTON1_ON() {}
void Trainer::BUTTON2_ON() {}
void Trainer::BUTTON9_ON() {}
void Trainer::PAUSE() {}
void Trainer::OFBTN() {}
void Trainer::ONBTN() {}

}  // namespace tambril
