#pragma once
// Head copy ("ヘッドコピー"): one word or call at a time, then a pause in which the learner
// recalls it, then the word shown; optionally typed after the pause and judged.

#include "app/core.h"

namespace tambril {

void HEADCOPY_ON(Core& c);

// Of the choices last made in its dialog, what its sound follows.
struct HeadCopyChoices {
  int material = 0;  // as materialItems takes it
  int pauseSeconds = 0;
};
HeadCopyChoices keptHeadCopyChoices(const Core& c);

}  // namespace tambril
