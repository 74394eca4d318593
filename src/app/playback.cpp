#include "app/trainer.h"

namespace tambril {

void Trainer::CWCODE() {}
void Trainer::CWSOUND() {}
void Trainer::CWSTART() {}
void Trainer::CWEND() {}

}  // namespace tambril
