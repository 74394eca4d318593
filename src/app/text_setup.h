#pragma once
// The practice text of the next run.

#include "app/core.h"

namespace tambril {

// What drawing a text works on: a state and its draws, so a copy of them can draw without a core.
struct TextDraw {
  State& s;
  morse::Random& random;
};

void SET(TextDraw c);
void CWMAKE(TextDraw c);
inline void SET(Core& c) { SET(TextDraw{c.s, c.random}); }
inline void CWMAKE(Core& c) { CWMAKE(TextDraw{c.s, c.random}); }

}  // namespace tambril
