#pragma once
// Instant character recognition ("瞬時認識"): one character at a time at the practice speed, to
// be typed within a time that shrinks after right answers and grows after wrong ones; the
// reaction time of each answer is kept, measured from the moment the character's last tone
// ends at the listener's ear (the output's position and the stream's latency).

#include <string>

#include "app/core.h"

namespace tambril {

void INSTANT_ON(Core& c);

// The characters it draws from: those of the code's letter set that sound.
std::string recognitionCharacters(const State& s);

}  // namespace tambril
