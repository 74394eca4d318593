#include "platform/qt/stream_wake.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

namespace tambril::qt {

StreamWake::StreamWake(std::function<void()> woken)
    : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), woken_(std::move(woken)) {
  if (fd_ < 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
    uint64_t count = 0;
    if (::read(fd_, &count, sizeof count) == sizeof count) woken_();
  });
}

StreamWake::~StreamWake() {
  notifier_.reset();
  if (fd_ >= 0) ::close(fd_);
}

void StreamWake::notify() const {
  if (fd_ < 0) return;
  const uint64_t one = 1;
  // Fails only when the count is at its top, and then a wake is pending anyway.
  [[maybe_unused]] const ssize_t written = ::write(fd_, &one, sizeof one);
}

}  // namespace tambril::qt
