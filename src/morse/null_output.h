#pragma once
// The null output: no device, the played position follows the wall clock. Used when no sound
// device can be opened, so playback keeps its timing and never stalls.

#include <cstdint>
#include <functional>

namespace tambril::morse {

// Frames played at `sampleRate` since this call, counted on from `startFrame`
// (std::chrono::steady_clock). Any thread may call the returned function.
std::function<int64_t()> wallClockFrames(int sampleRate, int64_t startFrame);

}  // namespace tambril::morse
