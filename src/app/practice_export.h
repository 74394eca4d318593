#pragma once
// The current practice as an audio file's content: the texts a number of Start runs of the
// current mode would play, drawn on a copy of the state with draws of its own, so the trainer's
// state and its draws are left as they were, and the settings they are played with. A file
// plays each text by the run's own plan (morse/run_plan.h), so it sounds as the runs would.
//
// Entry points: makePracticeExport gathers what to save, renderPractice plays it into samples.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core.h"
#include "app/practice_mode.h"
#include "morse/offline_render.h"
#include "morse/random.h"

namespace tambril {

inline constexpr int kMostExportedTexts = 99;
// The silence between two texts of a file: a listener's breath between runs.
inline constexpr int kSecondsBetweenTexts = 2;

struct PracticeExport {
  Mode practiceMode{};
  bool saveable = false;           // modes 1, 2, 3 and the speed test have texts of their own
  std::vector<std::string> texts;  // Shift-JIS, each as a Start run makes it
  std::vector<morse::Random> draws;  // per text: the draws its run starts with (random tones); fixed ones without
  morse::RenderSettings settings;
  std::chrono::milliseconds between = std::chrono::seconds(kSecondsBetweenTexts);
  std::string problem;  // Shift-JIS: why there is nothing to save, where a list could not be read
};

// How the state plays a text: the one place where the sound settings of a run are gathered (the
// desktop's preferences join them here).
morse::RenderSettings renderSettingsOf(const Preferences& preferences, const State& s, int sampleRate);

// What the run of `text` draws for its tones, so the next text is drawn where a Start run
// after it would draw.
void drawTones(const morse::RenderSettings& settings, const std::string& text, morse::Random& random);

// `count` texts of the current mode (none for a mode that cannot be saved, or for 0), drawn
// with `seed`: by default the program's seed when it was given one (repeatable files), else a
// fresh one.
PracticeExport makePracticeExport(const Core& c, int count, std::optional<uint64_t> seed = {},
                                  int sampleRate = 48000);

// Plays the texts one after another, each framed as its run frames it, into the sink; after
// each byte of text `progress(done, total)` is told, and false from it (or from the sink) stops.
bool renderPractice(const PracticeExport& practice, const morse::SampleSink& sink,
                    const std::function<bool(size_t done, size_t total)>& progress);

}  // namespace tambril
