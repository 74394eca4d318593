#pragma once
// Start-up, the main loop and the program-wide error handler.

#include <string>

#include "app/core.h"

namespace tambril {

// Start-up, then the main loop; returns the exit status when the program ends.
int run(Core& c);
void startUp(Core& c);
void mainLoop(Core& c);
void rejoin(Core& c);
// The boxes of a command that failed on a file, told without ending the program.
void reportUnreadable(Core& c, const std::string& file);
void reportPrintFailure(Core& c, const std::string& reason);

}  // namespace tambril
