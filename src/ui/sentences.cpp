/*
 * Two Trainer handlers with empty bodies: calling them changes nothing.
 */
#include "app/trainer.h"

namespace tambril {

void Trainer::DATALOAD() {}
void Trainer::BUN_ON() {}

}  // namespace tambril
