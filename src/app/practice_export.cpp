#include "app/practice_export.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "app/playback.h"
#include "app/text_setup.h"
#include "morse/language.h"
#include "morse/practice_mode.h"

namespace tambril {
namespace {

bool saveable(int16_t mode) {
  return mode == morse::mode::kSentences || mode == morse::mode::kRandomGroups || mode == morse::mode::kLetters ||
         mode == morse::mode::kSpeedTest;
}

}  // namespace

morse::RenderSettings renderSettingsOf(const Core& c, const State& s, int sampleRate) {
  morse::RenderSettings settings;
  settings.sampleRate = sampleRate;
  settings.tempo = s.speedTempo;
  settings.toneNote = s.toneNote;
  settings.language = s.language;
  // Only the reception modes frame their text with the signals of radio traffic.
  settings.signals = s.practiceMode == morse::mode::kSentences || s.practiceMode == morse::mode::kRandomGroups;
  settings.effectiveTempo = c.preferences.effectiveTempo;
  settings.tone = c.preferences.tone;
  settings.band = c.preferences.band;
  if (s.practiceMode == morse::mode::kLetters) settings.pauseAfterCharacter = kLearningPause;
  return settings;
}

PracticeExport makePracticeExport(const Core& c, int count, std::optional<uint64_t> seed, int sampleRate) {
  State copy = c.s;
  morse::Random random(seed ? *seed : c.options.seed ? *c.options.seed : std::random_device{}());
  Core scratch(copy, c.host, c.sound, c.rt, random, c.options, c.preferences);
  PracticeExport out;
  out.practiceMode = copy.practiceMode;
  out.saveable = saveable(copy.practiceMode);
  // The speed test is always played in European code.
  if (copy.practiceMode == morse::mode::kSpeedTest) copy.language = morse::kEuropean;
  out.settings = renderSettingsOf(c, copy, sampleRate);
  if (!out.saveable) return out;
  for (int i = 0; i < std::clamp(count, 0, kMostExportedTexts); ++i) {
    SET(scratch);
    out.texts.push_back(copy.practiceText);
  }
  return out;
}

bool renderPractice(const PracticeExport& practice, const morse::SampleSink& sink,
                    const std::function<bool(size_t done, size_t total)>& progress) {
  const size_t total = std::accumulate(practice.texts.begin(), practice.texts.end(), size_t{0},
                                       [](size_t n, const std::string& t) { return n + t.size(); });
  const std::vector<int16_t> between(static_cast<size_t>(practice.settings.sampleRate * practice.between.count() / 1000));
  size_t done = 0;
  for (size_t i = 0; i < practice.texts.size(); ++i) {
    if (i > 0 && !sink(between.data(), between.size())) return false;
    morse::TextRenderer renderer(practice.settings, sink);
    for (const char byte : practice.texts[i]) {
      if (!renderer.play(std::string_view(&byte, 1)) || !progress(++done, total)) return false;
    }
    if (!renderer.finish()) return false;
  }
  return true;
}

}  // namespace tambril
