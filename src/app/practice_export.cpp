/*
 * Prepares the texts of a practice for an audio file and renders them. The texts are set up on a
 * copy of the state, and the generator is recorded for each text just before its tones are drawn.
 * Rendering later starts each text from its recorded generator, so the tones do not depend on when
 * or how often it is done.
 */
#include "app/practice_export.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "app/playback.h"
#include "app/text_setup.h"
#include "app/practice_mode.h"
#include "morse/language.h"
#include "text/characters.h"

namespace tambril {

// Plans the whole text without sounding it and drops the result: what counts is how far the draws
// move `random`, which is where the next text begins.
void drawTones(const morse::RenderSettings& settings, const std::string& text, morse::Random& random) {
  morse::RunPlan plan(morse::runShapeOf(settings));
  morse::RunVoice voice{settings.tempo, settings.toneNote, settings.effectiveTempo};
  plan.beginText(voice, random);
  for (size_t i = 0; i < text.size();) plan.next(text::nextCharacter(text, i), voice, random);
}

morse::RenderSettings renderSettingsOf(const Preferences& preferences, const State& s, int sampleRate) {
  const morse::RunShape shape = runShape(s, preferences);
  morse::RenderSettings settings;
  settings.sampleRate = sampleRate;
  settings.tempo = s.speedTempo;
  settings.toneNote = s.toneNote;
  settings.language = shape.language;
  settings.signals = shape.signals;
  settings.effectiveTempo = preferences.effectiveTempo;
  settings.tone = preferences.tone;
  settings.band = preferences.band;
  settings.pauseAfterCharacter = shape.pauseAfterCharacter;
  settings.sound = shape.sound;
  return settings;
}

PracticeExport makePracticeExport(const Core& c, int count, std::optional<uint64_t> seed, int sampleRate) {
  State copy = c.s;
  morse::Random random(seed ? *seed : c.options.seed ? *c.options.seed : std::random_device{}());
  PracticeExport out;
  out.practiceMode = copy.practiceMode;
  out.saveable = traitsOf(copy.practiceMode).saveable;
  // The speed test is always played in European code.
  if (traitsOf(copy.practiceMode).measuresSpeed) copy.language = morse::kEuropean;
  out.settings = renderSettingsOf(c.preferences, copy, sampleRate);
  if (!out.saveable) return out;
  for (int i = 0; i < std::clamp(count, 0, kMostExportedTexts); ++i) {
    // Texts and tones take turns on the one generator and the same copy of the state, so a text
    // can depend on those before it.
    SET(TextDraw{copy, random});
    out.texts.push_back(copy.practiceText);
    out.draws.push_back(random);
    drawTones(out.settings, copy.practiceText, random);
  }
  return out;
}

bool renderPractice(const PracticeExport& practice, const morse::SampleSink& sink,
                    const std::function<bool(size_t done, size_t total)>& progress) {
  const size_t total = std::accumulate(practice.texts.begin(), practice.texts.end(), size_t{0},
                                       [](size_t n, const std::string& t) { return n + t.size(); });
  // Silence in samples: 48000 Hz and 1500 ms give 72000. Multiplying before dividing keeps the
  // part of a gap below a whole second.
  const std::vector<int16_t> between(static_cast<size_t>(practice.settings.sampleRate * practice.between.count() / 1000));
  size_t done = 0;
  for (size_t i = 0; i < practice.texts.size(); ++i) {
    // The gap goes between texts only, not before the first or after the last, and does not count
    // as progress.
    if (i > 0 && !sink(between.data(), between.size())) return false;
    // Without a recorded generator a fixed seed is used, so the result still repeats.
    morse::TextRenderer renderer(practice.settings, sink, i < practice.draws.size() ? practice.draws[i] : morse::Random(1));
    for (const char byte : practice.texts[i]) {
      // Progress counts bytes, so a double-byte character is two steps. A false from the renderer
      // or from `progress` ends the work at once, and what the sink already took stays there.
      if (!renderer.play(std::string_view(&byte, 1)) || !progress(++done, total)) return false;
    }
    if (!renderer.finish()) return false;
  }
  return true;
}

}  // namespace tambril
