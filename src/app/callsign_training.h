#pragma once
// Callsign training ("コールサイン練習"): realistic calls from the prefix table, typed one at a
// time (app/typed_practice.h).

#include "app/core.h"

namespace tambril {

void CALLSIGN_ON(Core& c);

}  // namespace tambril
