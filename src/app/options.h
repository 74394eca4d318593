#pragma once
// How the program was started: what the host hands the trainer before it runs.

#include <cstdint>
#include <optional>
#include <string>

#include "app/progress_log.h"

namespace tambril {

class SessionKeeper;

struct Options {
  std::optional<uint64_t> seed;  // repeatable draws; a random seed otherwise
  std::string programDir;        // where the installed program and its TMB.DOC live
  int sampleRate = 48000;        // of the sound output: it bounds the tones that can sound
  // Where the session is kept across starts, when the settings ask for it; none: never kept.
  SessionKeeper* sessionKeeper = nullptr;
  // Where judged answers go; none are kept without one.
  ProgressLog* progress = nullptr;
};

}  // namespace tambril
