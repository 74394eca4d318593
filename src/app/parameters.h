#pragma once
// The parameter file para.ini.

#include "app/core.h"

namespace tambril {

void readParameters(Core& c);
// False when the file could not be written.
bool writeParameters(Core& c);

}  // namespace tambril
