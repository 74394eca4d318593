#pragma once
// One session of the Koch course as the learner's history keeps it.

#include <cstdint>

#include "morse/language.h"

namespace tambril::progress {

struct KochSession {
  int64_t time = 0;  // seconds since 1970-01-01 UTC
  morse::Language code = morse::kEuropean;
  int level = 0;     // characters practised
  int percent = 0;   // of the copy, as the result showed it
  bool passed = false;
  bool operator==(const KochSession&) const = default;
};

}  // namespace tambril::progress
