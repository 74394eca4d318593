#pragma once
// Head copy ("ヘッドコピー"): one word or call at a time, then a pause in which the learner
// recalls it, then the word shown; optionally typed after the pause and judged.

#include "app/core.h"

namespace tambril {

void HEADCOPY_ON(Core& c);

}  // namespace tambril
