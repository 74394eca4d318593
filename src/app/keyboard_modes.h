#pragma once
// The keyboard-driven modes: key learning, answering, reinforcement.

#include <string>

#include "app/core.h"

namespace tambril {

void keyLearning(Core& c);
void answering(Core& c);
void reinforcement(Core& c);
// Whether mode 6 lets the user choose this key in the current code.
bool reinforcementAccepts(const State& s, unsigned char key);
// One key read with the focus on the main window, then a step: what was chosen from the menu
// meanwhile runs before the key is used, so a mode that the key ends selects mode 1 after it.
std::string readModeKey(Core& c);

}  // namespace tambril
