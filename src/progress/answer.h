#pragma once
// One judged character as the learner's progress keeps it.

#include <cstdint>
#include <string>

#include "morse/language.h"

namespace tambril::progress {

// Stored as these numbers: never renumber.
enum class Source : int { Answering = 1, CopyCheck = 2, Koch = 3, Callsign = 4, Words = 5, Qso = 6, HeadCopy = 7, Instant = 8 };
enum class Verdict : int { Right = 0, Wrong = 1, Missed = 2, Extra = 3 };

struct Answer {
  int64_t time = 0;        // seconds since 1970-01-01 UTC
  morse::Language code = morse::kEuropean;
  int speedTempo = 0;      // the tempo the character was sent at
  Source source = Source::Answering;
  std::string sent;        // Shift-JIS bytes; empty for an extra character
  std::string answered;    // Shift-JIS bytes; empty for a missed character
  Verdict verdict = Verdict::Right;
  int effectiveTempo = 0;  // the effective (Farnsworth) tempo its gaps were stretched to; 0 none
};

}  // namespace tambril::progress
