#pragma once
// Wakes the GUI thread from the sound server's thread: notify() only writes to an event
// descriptor (no lock, no allocation, nothing handed between the threads but the count), and
// `woken` runs on the GUI thread once for the notifications that came since it last ran.
// Without a descriptor (none left to open) nothing wakes it: the output then notices at its next
// wait.

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace tambril::qt {

class StreamWake final : public QObject {
 public:
  explicit StreamWake(std::function<void()> woken);
  ~StreamWake() override;
  StreamWake(const StreamWake&) = delete;
  StreamWake& operator=(const StreamWake&) = delete;

  // Any thread.
  void notify() const;

 private:
  int fd_;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::function<void()> woken_;
};

}  // namespace tambril::qt
