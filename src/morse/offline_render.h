#pragma once
// Renders a text offline exactly as a run plays it: the same voice service, timeline and
// synthesizer, each character queued when the count of the one before reaches 0.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "morse/timing.h"

namespace tambril::morse {

struct RenderSettings {
  int sampleRate = 48000;
  int tempo = kDefaultTempo;
  int toneNote = kDefaultToneNote;
  int language = 1;
  bool signals = false;  // frame the text with the start and end signals of modes 1 and 2
};

// Takes the samples as they are made; false stops the rendering.
using SampleSink = std::function<bool(const int16_t* samples, size_t count)>;

// Plays the Shift-JIS text byte by byte, a to z as capitals, and hands every sample to `sink`,
// up to the end of the last note. False when the sink refused samples.
bool renderText(std::string_view sjisText, const RenderSettings& settings, const SampleSink& sink);

// How long the notes of that rendering last, in seconds (the output adds a few frames of lead-in).
double notesSeconds(std::string_view sjisText, const RenderSettings& settings);

}  // namespace tambril::morse
