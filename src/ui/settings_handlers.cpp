/*
 * Trainer handlers with empty bodies: calls return at once, an int argument is ignored, and no
 * state changes.
 */
#include "app/trainer.h"

namespace tambril {

void Trainer::LEX_ON(int) {}
void Trainer::NUX_ON(int) {}
void Trainer::SYX_ON(int) {}
void Trainer::SP_ON(int) {}
void Trainer::SPC_ON() {}
void Trainer::AUT_ON() {}
void Trainer::MAN_ON() {}
void Trainer::ENG_ON() {}
void Trainer::JAP_ON() {}
void Trainer::CHECK1_ON() {}
void Trainer::CHECK2_ON() {}
void Trainer::CHECK3_ON() {}

}  // namespace tambril
