// "para.ini" in the current directory: read at start-up, rewritten at quit.
#include "app/trainer.h"
#include "formats/parameter_file.h"
#include "formats/parameter_storage.h"

namespace tambril {
namespace {

constexpr const char* kParameterFile = "para.ini";

}  // namespace

void Trainer::readParameters() {
  removeStaleTemporaries(kParameterFile);
  // A missing or unusable file reads as empty: both values 0, so SPEED and TONE take defaults.
  const StoredParameters stored = readStoredParameters(kParameterFile);
  keepParameterFile = stored.outcome == StoredParameters::Unreadable;
  const Parameters read = playableParameters(parseParameters(stored.bytes), options.sampleRate);
  s.speedTempo = read.speedTempo;
  s.toneNote = read.toneNote;
}

bool Trainer::writeParameters() {
  // The user's values may still be in a file we could not read: quitting tells, as a failed save.
  if (keepParameterFile) return false;
  removeStaleTemporaries(kParameterFile);
  return replaceStoredParameters(kParameterFile, formatParameters({speedToSave(), s.toneNote}));
}

}  // namespace tambril
