#pragma once
// The sentence table: the built-in sentences and the user's sentence files.

#include "app/core.h"

namespace tambril {

void DATALOAD(Core& c);
void BUN_ON(Core& c);

}  // namespace tambril
