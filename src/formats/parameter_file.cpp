#include "formats/parameter_file.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "text/number_text.h"

namespace tambril {
namespace {

// The first item of the line starting at `pos`; `pos` moves to the next line. Lines may end
// with CR LF, CR or LF.
std::string_view firstItem(std::string_view bytes, size_t& pos) {
  const size_t lineEnd = std::min(bytes.find_first_of("\r\n", pos), bytes.size());
  std::string_view line = bytes.substr(pos, lineEnd - pos);
  pos = lineEnd;
  if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
  if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
  return line.substr(0, line.find(','));
}

int16_t valueOf(std::string_view item) {
  const double rounded = std::round(text::leadingNumber(item));
  if (!(rounded >= std::numeric_limits<int16_t>::min() && rounded <= std::numeric_limits<int16_t>::max())) return 0;
  return static_cast<int16_t>(rounded);
}

}  // namespace

Parameters parseParameters(std::string_view bytes) {
  size_t pos = 0;
  Parameters p;
  p.speedTempo = valueOf(firstItem(bytes, pos));
  p.toneNote = valueOf(firstItem(bytes, pos));
  return p;
}

std::string formatParameters(const Parameters& p) {
  return text::numberText(p.speedTempo) + " \r\n" + text::numberText(p.toneNote) + " \r\n";
}

}  // namespace tambril
