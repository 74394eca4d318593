#pragma once
// A place of the copy alignment as the verdict the progress keeps.

#include "progress/answer.h"
#include "text/copy_alignment.h"

namespace tambril::progress {

constexpr Verdict verdictOf(text::CopyVerdict v) {
  switch (v) {
    case text::CopyVerdict::Right: return Verdict::Right;
    case text::CopyVerdict::Wrong: return Verdict::Wrong;
    case text::CopyVerdict::Missed: return Verdict::Missed;
    case text::CopyVerdict::Extra: return Verdict::Extra;
    // Both characters of a swapped pair were heard right; only their order is wrong.
    case text::CopyVerdict::Swapped: return Verdict::Right;
  }
  return Verdict::Wrong;
}

}  // namespace tambril::progress
