#pragma once
// The parameter file para.ini.

#include "app/core.h"
#include "formats/parameter_file.h"

namespace tambril {

// What is shown must be what is played. A value the sound cannot play is brought into the range
// of the step buttons: a speed or tone below 0 (0 stays: it stands for the default), a speed whose
// dots would be clicks (above 1000) and a tone above what `sampleRate` can carry. A value the
// buttons cannot reach but the sound plays well (a speed of 300 or 1000, a tone of 85) stays.
Parameters playableParameters(Parameters read, int sampleRate);

void readParameters(Core& c);
// False when the file could not be written.
bool writeParameters(Core& c);

}  // namespace tambril
