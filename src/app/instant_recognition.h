#pragma once
// Instant character recognition ("瞬時認識"): one character at a time at the practice speed, to
// be typed within a time that shrinks after right answers and grows after wrong ones; the
// reaction time of each answer is kept, measured from the end of the character's last tone as
// the sound output reports its position.

#include "app/core.h"

namespace tambril {

void INSTANT_ON(Core& c);

}  // namespace tambril
