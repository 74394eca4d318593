#include "app/trainer.h"

namespace tambril {

int Trainer::run() { return 0; }
void Trainer::startUp() {}
void Trainer::mainLoop() {}
void Trainer::rejoin() {}

}  // namespace tambril
