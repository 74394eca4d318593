#pragma once
// Callsign training ("コールサイン練習"): one call at a time at a speed that follows the copies,
// typed into the window and judged on Enter, scored, kept per character under its own source,
// with a table of the best sessions per code.

#include "app/core.h"

namespace tambril {

void CALLSIGN_ON(Core& c);

// The key of the table of best scores of a code in the learner's store.
std::string callsignScoresKey(int code);

}  // namespace tambril
