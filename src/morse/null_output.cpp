/*
 * Renders the voice into a throwaway buffer on its own thread, each pass covering the gap between
 * the frames due by total elapsed time and those already played, so rounding does not build up.
 */
#include "morse/null_output.h"

#include <algorithm>
#include <array>

namespace tambril::morse {

// thread_ is declared last, so run() starts only once voice_ and stop_ are initialised.
NullOutput::NullOutput(VoiceService& voice) : voice_(voice), thread_([this] { run(); }) {}

NullOutput::~NullOutput() {
  stop_.store(true, std::memory_order_release);
  thread_.join();
}

void NullOutput::run() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point origin = Clock::now();
  const int64_t startFrame = voice_.playedFrames();
  const int64_t rate = voice_.sampleRate();
  std::array<int16_t, VoiceService::kRenderChunk> discard{};
  for (Clock::time_point wake = origin; !stop_.load(std::memory_order_acquire);) {
    const int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - origin).count();
    // Whole seconds and the rest apart, so the product never overflows.
    const int64_t due = startFrame + ns / 1'000'000'000 * rate + ns % 1'000'000'000 * rate / 1'000'000'000;
    for (int64_t left = due - voice_.playedFrames(); left > 0;) {
      const auto n = static_cast<size_t>(std::min<int64_t>(left, discard.size()));
      voice_.render(discard.data(), n);
      left -= static_cast<int64_t>(n);
    }
    // After a late wake the schedule goes on from now, instead of rushing through missed periods.
    wake = std::max(wake + kPeriod, Clock::now());
    std::this_thread::sleep_until(wake);
  }
}

}  // namespace tambril::morse
