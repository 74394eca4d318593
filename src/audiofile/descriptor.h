#pragma once
// A file descriptor with its owner said: one that is ours is closed when it goes, standard output
// (or another borrowed one) only forgotten.

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace tambril::audiofile {

class Descriptor {
 public:
  Descriptor() = default;
  static Descriptor owned(int fd) { return Descriptor(fd, true); }
  static Descriptor borrowed(int fd) { return Descriptor(fd, false); }
  Descriptor(Descriptor&& other) noexcept
      : fd_(std::exchange(other.fd_, -1)), owned_(std::exchange(other.owned_, false)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      close();
      fd_ = std::exchange(other.fd_, -1);
      owned_ = std::exchange(other.owned_, false);
    }
    return *this;
  }
  ~Descriptor() { close(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes an owned descriptor, forgets a borrowed one: 0, or the errno of a failed close.
  int close() {
    const int fd = std::exchange(fd_, -1);
    if (!std::exchange(owned_, false) || fd < 0) return 0;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  Descriptor(int fd, bool owned) : fd_(fd), owned_(owned && fd >= 0) {}

  int fd_ = -1;
  bool owned_ = false;
};

}  // namespace tambril::audiofile
