#pragma once
// Playback: sounding one character, the signals around a text, and a whole practice text.

#include <chrono>

#include "app/core.h"
#include "morse/run_plan.h"

namespace tambril {

// Character learning's pause after every character, played as a rest on the sound's own timeline.
inline constexpr std::chrono::milliseconds kLearningPause{800};

// What the mode and settings of the state make of a run: the plan the live run and a saved
// file both follow.
morse::RunShape runShape(const State& s, const Preferences& preferences);

void CWCODE(Core& c);
void CWSOUND(Core& c);
void CWSTART(Core& c);
void CWEND(Core& c);
// The pause box that holds the end of a run in stop mode and after the speed test; a run whose
// copy is checked has it after the result.
void pauseAfterRun(Core& c);
// Whether Text10 still shows the text of the last Start run and the user wants it kept there
// until the next run.
bool keepsRunText(Core& c);

}  // namespace tambril
