#pragma once
// Opening the sound for a run: every run the core starts takes the settings' tone shape and band
// as they are at its start.

#include "app/core.h"

namespace tambril {

void openRunSound(Core& c);

}  // namespace tambril
