#include "app/trainer.h"

namespace tambril {

void Trainer::keyLearning() {}

}  // namespace tambril
