#pragma once
// How the program was started: what the host hands the trainer before it runs.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/preferences.h"
#include "app/progress_log.h"

namespace tambril {

struct Options {
  std::optional<uint64_t> seed;  // repeatable draws; a random seed otherwise
  std::string programDir;        // where the installed program and its TMB.DOC live
  int sampleRate = 48000;        // of the sound output: it bounds the tones that can sound
  // The settings dialog's current choices, read when they matter.
  std::function<Preferences()> preferences = [] { return Preferences{}; };
  // Where judged answers go; none are kept without one.
  ProgressLog* progress = nullptr;
};

}  // namespace tambril
