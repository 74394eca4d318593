#include "app/trainer.h"

namespace tambril {

void Trainer::SET() {}
void Trainer::CWMAKE() {}

}  // namespace tambril
