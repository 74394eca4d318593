#pragma once
// The practice text of the next run.

#include "app/core.h"

namespace tambril {

void SET(Core& c);
void CWMAKE(Core& c);

}  // namespace tambril
