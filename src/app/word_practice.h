#pragma once
// Words and abbreviations ("単語と略語"): words drawn from a chosen list (the 500 most common
// English words, CW abbreviations and Q codes, or Wabun QSO words), typed one at a time
// (app/typed_practice.h).

#include "app/core.h"

namespace tambril {

void WORDS_ON(Core& c);

// The list last chosen in its dialog, as materialItems takes it.
int keptWordMaterial(const Core& c);

}  // namespace tambril
