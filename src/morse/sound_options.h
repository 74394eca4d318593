#pragma once
// Options of how a practice text sounds, beyond the speed and tone of the window: a speed ramp
// within the run, a random tone in a band, and wider word gaps alone. All off by default, and
// then nothing sounds otherwise.

#include <optional>

#include "morse/random.h"

namespace tambril::morse {

struct SoundOptions {
  // The speed rises by `stepWpm` every `everyWords` words from the start speed; 0 is off.
  int rampStepWpm = 0;
  int rampEveryWords = 5;
  // A tone drawn within [lowHz, highHz] for each group (word) or once for the whole run.
  enum class RandomTone { Off, PerGroup, PerRun };
  RandomTone randomTone = RandomTone::Off;
  int toneLowHz = 500, toneHighHz = 900;
  // Units of silence added to every word gap; the characters and their gaps keep the speed.
  int extraWordUnits = 0;

  bool operator==(const SoundOptions&) const = default;
};

// The tempo of word `word` (0 is the first) of a run started at `startTempo`, within the speed
// buttons' bounds.
int rampedTempo(const SoundOptions& options, int startTempo, int word);

// A note value whose tone lies within the band (the nearest one to it when none does).
int randomToneNote(const SoundOptions& options, Random& random);

}  // namespace tambril::morse
