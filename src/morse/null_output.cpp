#include "morse/null_output.h"

#include <chrono>

namespace tambril::morse {

std::function<int64_t()> wallClockFrames(int sampleRate, int64_t startFrame) {
  const auto origin = std::chrono::steady_clock::now();
  return [origin, sampleRate, startFrame] {
    const auto elapsed = std::chrono::steady_clock::now() - origin;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed);
    const auto rest = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed - seconds);
    // Whole seconds and the rest apart, so the product never overflows.
    return startFrame + seconds.count() * sampleRate + rest.count() * sampleRate / 1'000'000'000;
  };
}

}  // namespace tambril::morse
