// The engine playing a text as a loaded file gives it: at any speed, tone and code, the sound of a
// text fed in pieces is the sound of the whole text, and it lasts as long as the length measured
// before rendering says (the renderer refuses a text too long by that measure).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "morse/offline_render.h"
#include "text/to_sjis.h"

using namespace tambril;
using fuzz::require;

namespace {

// Short texts at a fast speed keep each input quick.
constexpr size_t kMaxTextBytes = 48;

std::vector<int16_t> render(const morse::RenderSettings& settings, std::string_view sjis, size_t cut) {
  std::vector<int16_t> out;
  morse::TextRenderer renderer(settings, [&](const int16_t* s, size_t n) {
    out.insert(out.end(), s, s + n);
    return true;
  });
  for (size_t i = 0; i < sjis.size(); i += cut) require(renderer.play(sjis.substr(i, cut)));
  require(renderer.finish());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  morse::RenderSettings settings;
  settings.sampleRate = 8000;
  settings.tempo = 200 + data[0] * 3;  // 200..965
  settings.toneNote = 1 + data[1] % 80;
  settings.language = data[2] & 1 ? morse::kJapanese : morse::kEuropean;
  settings.signals = data[2] & 2;
  // The sound options change the plan of the text: its tempo, tones and word gaps.
  if (data[2] & 4) settings.sound.rampStepWpm = 1 + data[2] % 10, settings.sound.rampEveryWords = 1 + data[3] % 3;
  if (data[2] & 8) settings.sound.randomTone = morse::SoundOptions::RandomTone::PerGroup;
  if (data[2] & 16) settings.sound.extraWordUnits = 1 + data[1] % 7;
  const size_t cut = 1 + data[3] % 5;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 4, std::min(size - 4, kMaxTextBytes));
  const auto sjis = text::toSjis(bytes, text::TextUse::Sounded);
  if (!sjis) return 0;

  const std::vector<int16_t> whole = render(settings, *sjis, sjis->size() + 1);
  require(render(settings, *sjis, cut) == whole);
  const double nominal = morse::notesSeconds(*sjis, settings) * settings.sampleRate;
  // The output adds a lead-in of a few frames, well under a second.
  require(static_cast<double>(whole.size()) + 1 >= nominal);
  require(static_cast<double>(whole.size()) <= nominal + settings.sampleRate);
  return 0;
}
