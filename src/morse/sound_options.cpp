/*
 * Derives what a run plays from its options: a word's tempo from its index alone, and a note
 * picked among those inside the tone band.
 */
#include "morse/sound_options.h"

#include <algorithm>
#include <cmath>

#include "morse/timing.h"

namespace tambril::morse {

int rampedTempo(const SoundOptions& options, int startTempo, int word) {
  if (options.rampStepWpm <= 0 || options.rampEveryWords <= 0) return startTempo;
  // Integer division makes whole steps: 2 WPM every 5 words puts word 12 at +40 tempo.
  return std::min(kFastestStepTempo, startTempo + options.rampStepWpm * 10 * (word / options.rampEveryWords));
}

int randomToneNote(const SoundOptions& options, Random& random) {
  // Note n sounds at 110 * 2^((n - 1) / 12) Hz.
  auto noteAt = [](double hz) { return 1 + 12 * std::log2(hz / 110); };
  // The 1e-9 keeps a band edge lying exactly on a note inside despite rounding; 500 to 900 Hz
  // gives notes 28 to 37.
  const int low = std::clamp(static_cast<int>(std::ceil(noteAt(std::min(options.toneLowHz, options.toneHighHz)) - 1e-9)),
                             kLowestToneNote, kHighestToneNote);
  const int high = std::clamp(static_cast<int>(std::floor(noteAt(std::max(options.toneLowHz, options.toneHighHz)) + 1e-9)),
                              kLowestToneNote, kHighestToneNote);
  if (high < low) return low;
  return low + random.draw(high - low + 1) - 1;
}

}  // namespace tambril::morse
