#include "formats/parameter_file.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "morse/synth.h"
#include "morse/timing.h"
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

std::string formatParameters(const Parameters& p) {
  return text::numberText(p.speedTempo) + " \r\n" + text::numberText(p.toneNote) + " \r\n";
}

}  // namespace tambril
