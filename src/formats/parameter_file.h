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

// " 140 " CR LF " 33 " CR LF: the number form of each value, then a blank.
std::string formatParameters(const Parameters& parameters);

}  // namespace tambril
