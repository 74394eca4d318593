#pragma once
// The time a retrying thread waits by: the steady clock in the program, a clock a test moves.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace tambril::progress {

class WaitClock {
 public:
  using Time = std::chrono::steady_clock::time_point;
  virtual ~WaitClock() = default;
  virtual Time now() = 0;
  // Waits on `wake` (its mutex held through `lock`) until `done()` or until `deadline`.
  virtual void waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, Time deadline,
                         const std::function<bool()>& done) = 0;
};

class SteadyClock final : public WaitClock {
 public:
  Time now() override { return std::chrono::steady_clock::now(); }
  void waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, Time deadline,
                 const std::function<bool()>& done) override {
    wake.wait_until(lock, deadline, done);
  }
};

}  // namespace tambril::progress
