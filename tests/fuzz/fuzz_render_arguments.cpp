// tambril-render's command line: any arguments are refused with a message, ask for the help or
// the version, or give settings in the ranges the usage names, an output and exactly one text
// source.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "render/render_arguments.h"

using namespace tambril;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The arguments are the input's NUL-separated pieces.
  std::vector<std::string> pieces{"tambril-render"};
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      pieces.push_back(std::move(current));
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  pieces.push_back(std::move(current));
  std::vector<const char*> argv;
  for (const std::string& p : pieces) argv.push_back(p.c_str());
  argv.push_back(nullptr);

  try {
    const std::optional<render::Arguments> a = render::parseArguments(static_cast<int>(pieces.size()), argv.data());
    if (!a || a->version) return 0;  // --help or --version: nothing is rendered
    const morse::RenderSettings& s = a->settings;
    require(s.tempo >= 1 && s.tempo <= 1000);
    require(s.toneNote >= 1 && s.toneNote <= 120);
    require(s.language == 1 || s.language == 2);
    require(s.sampleRate >= 8000 && s.sampleRate <= 192000);
    require(s.effectiveTempo >= 0 && s.effectiveTempo <= s.tempo);
    require(s.tone.volume >= 0 && s.tone.volume <= 1);
    require(s.tone.riseSeconds >= morse::ToneShape::kShortestRise && s.tone.riseSeconds <= morse::ToneShape::kLongestRise);
    require(!s.band.snrDb || (*s.band.snrDb >= -10 && *s.band.snrDb <= 60));
    require(!s.band.fading || (s.band.fading->depthPercent >= 0 && s.band.fading->depthPercent <= 100 &&
                               s.band.fading->rateHz >= 0.01 && s.band.fading->rateHz <= 5));
    const morse::SoundOptions& o = s.sound;
    require(o.rampStepWpm >= 0 && o.rampStepWpm <= 10 && o.rampEveryWords >= 1 && o.rampEveryWords <= 50);
    require(o.toneLowHz >= 200 && o.toneLowHz <= 1500 && o.toneHighHz >= 200 && o.toneHighHz <= 1500);
    require(o.extraWordUnits >= 0 && o.extraWordUnits <= 50);
    require(!a->output.empty());
    require(a->text.has_value() != a->file.has_value());
  } catch (const render::Error& e) {
    require(!e.message.empty() && e.message.find('\n') == std::string::npos);
  }
  return 0;
}
