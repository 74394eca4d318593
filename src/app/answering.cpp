#include "app/trainer.h"

namespace tambril {

void Trainer::answering() {}

}  // namespace tambril
