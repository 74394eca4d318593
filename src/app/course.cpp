#include "app/trainer.h"

namespace tambril {

void Trainer::course() {}

}  // namespace tambril
