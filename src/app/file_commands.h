#pragma once
// Open, display and print a text file.

#include "app/core.h"

namespace tambril {

void OP_ON(Core& c);
void DSP_ON(Core& c);
void PRN_ON(Core& c);

}  // namespace tambril
