// "para.ini" in the current directory: read at start-up, rewritten at quit.
#include "app/course.h"
#include "app/parameters.h"
#include "formats/parameter_storage.h"
#include "morse/synth.h"
#include "morse/timing.h"

namespace tambril {
namespace {

constexpr const char* kParameterFile = "para.ini";

}  // namespace

Parameters playableParameters(Parameters p, int sampleRate) {
  if (p.speedTempo < 0) p.speedTempo = morse::kSlowestStepTempo;
  if (p.speedTempo > morse::kFastestPlayableTempo) p.speedTempo = morse::kFastestStepTempo;
  if (p.toneNote < 0) p.toneNote = morse::kLowestToneNote;
  const double carried = morse::Synth(sampleRate).maxToneHz();
  if (morse::noteFrequencyHz(p.toneNote) > carried) {
    int16_t highest = morse::kHighestToneNote;
    while (highest > morse::kLowestToneNote && morse::noteFrequencyHz(highest) > carried) --highest;
    p.toneNote = highest;
  }
  return p;
}

void readParameters(Core& c) {
  removeStaleTemporaries(kParameterFile);
  // A missing or unusable file reads as empty: both values 0, so SPEED and TONE take defaults.
  const StoredParameters stored = readStoredParameters(kParameterFile);
  c.keepParameterFile = stored.outcome == StoredParameters::Unreadable;
  const Parameters read = playableParameters(parseParameters(stored.bytes), c.options.sampleRate);
  c.s.speedTempo = read.speedTempo;
  c.s.toneNote = read.toneNote;
}

bool writeParameters(Core& c) {
  // The user's values may still be in a file we could not read: quitting tells, as a failed save.
  if (c.keepParameterFile) return false;
  removeStaleTemporaries(kParameterFile);
  return replaceStoredParameters(kParameterFile, formatParameters({speedToSave(c), c.s.toneNote}));
}

}  // namespace tambril
