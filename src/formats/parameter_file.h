#pragma once
// The parameter file "para.ini": speed and tone, one per line, each ended by CR LF.

#include <cstdint>
#include <string>
#include <string_view>

namespace tambril {

struct Parameters {
  int16_t speedTempo = 0;
  int16_t toneNote = 0;
  bool operator==(const Parameters&) const = default;
};

// The first item of each of the first two lines (up to a comma or the line end), as the number
// it starts with, rounded half away from zero. A missing line, or a value outside the 16-bit
// range, gives 0, so the setting takes its default.
Parameters parseParameters(std::string_view bytes);

// What is shown must be what is played. A value the sound cannot play is brought into the range
// of the step buttons: a speed or tone below 0 (0 stays: it stands for the default), a speed whose
// dots would be clicks (above 1000) and a tone above what `sampleRate` can carry. A value the
// buttons cannot reach but the sound plays well (a speed of 300 or 1000, a tone of 85) stays.
Parameters playableParameters(Parameters read, int sampleRate);

// " 140 " CR LF " 33 " CR LF: the number form of each value, then a blank.
std::string formatParameters(const Parameters& parameters);

}  // namespace tambril
