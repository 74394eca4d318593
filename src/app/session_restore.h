#pragma once
// Restoring the kept session at start-up and keeping it at the end, when the settings ask for it.

#include "app/core.h"
#include "app/session.h"

namespace tambril {

// The session as the core has it now.
Session currentSession(const Core& c);
// At start-up, after para.ini: the kept session, each value only within its range; a sentence
// file that cannot be loaded leaves the built-in table and is told in one box.
void restoreSession(Core& c);
// When the program ends by quitting or closing its window.
void keepSession(Core& c);

}  // namespace tambril
