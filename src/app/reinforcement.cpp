#include "app/trainer.h"

namespace tambril {

void Trainer::reinforcement() {}

}  // namespace tambril
