#pragma once
// The adaptive drill: reinforcement practice with the user's weakest characters of the code.

#include "app/core.h"

namespace tambril {

void WEAKDRILL_ON(Core& c);

}  // namespace tambril
