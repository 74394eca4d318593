#include "app/trainer.h"

namespace tambril {

void Trainer::readParameters() {}
bool Trainer::writeParameters() { return true; }

}  // namespace tambril
