#pragma once
// The Koch course ("Koch法で学習"), for both codes: sessions of random groups at the user's
// speed from the characters learned so far; a session copied at 90 % or better adds the next
// character. The level is kept in the learner's progress per code.

#include "app/core.h"

namespace tambril {

void KOCH_ON(Core& c);

// The characters learned in the current code: kept, or the first two of the order.
int kochLevel(Core& c);

}  // namespace tambril
