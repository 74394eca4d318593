#pragma once
// The current practice as an audio file's content: the texts a number of Start runs of the
// current mode would play, made on a copy of the state with draws of its own, so the trainer's
// state and its draws are left as they were, and the settings they are played with.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core.h"
#include "morse/offline_render.h"

namespace tambril {

inline constexpr int kMostExportedTexts = 99;
// The silence between two texts of a file: a listener's breath between runs.
inline constexpr int kSecondsBetweenTexts = 2;

struct PracticeExport {
  int16_t practiceMode = 0;
  bool saveable = false;           // modes 1, 2, 3 and the speed test have texts of their own
  std::vector<std::string> texts;  // Shift-JIS, each as a Start run makes it
  morse::RenderSettings settings;
  std::chrono::milliseconds between = std::chrono::seconds(kSecondsBetweenTexts);
  std::string problem;  // Shift-JIS: why there is nothing to save, where a list could not be read
};

// How the state plays a text: the one place where the sound settings of a run are gathered (the
// desktop's preferences, in c.options, join them here).
morse::RenderSettings renderSettingsOf(const Core& c, const State& s, int sampleRate);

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
