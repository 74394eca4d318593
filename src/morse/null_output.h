#pragma once
// The null output: no device, a thread of its own pulls the voice's render() at the pace of the
// wall clock and drops the samples. Used when no sound device can be opened, so playback keeps
// its timing and never stalls, and the voice has one notion of position whatever plays it.
//
// Threads: construct and destroy on one thread (the core's); the pulling thread renders the
// voice from the constructor's start until the destructor returns, and nothing else may render
// it meanwhile.

#include <atomic>
#include <chrono>
#include <thread>

#include "morse/voice_service.h"

namespace tambril::morse {

class NullOutput {
 public:
  // Pulls about this often, more at once when it woke late, never ahead of the clock.
  static constexpr std::chrono::milliseconds kPeriod{20};

  explicit NullOutput(VoiceService& voice);
  ~NullOutput();
  NullOutput(const NullOutput&) = delete;
  NullOutput& operator=(const NullOutput&) = delete;

 private:
  void run();

  VoiceService& voice_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace tambril::morse
