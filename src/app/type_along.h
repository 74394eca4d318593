#pragma once
// Typing along: keys typed while a checked run plays go into a copy line under the display, in
// place of the pause box; the copy box opens after the run holding them.

#include "app/core.h"

namespace tambril {

// Shows the empty copy line and starts a new copy.
void startTypingAlong(Core& c);
// The keys queued go into the copy, up to an Esc that ends the run, which stays queued; an Esc
// that does not end it is dropped.
void takeTypedKeys(Core& c, bool escapeEndsRun);
// Hides the copy line; letters still on their way to a kana are ended as a key would end them.
void stopTypingAlong(Core& c);

}  // namespace tambril
