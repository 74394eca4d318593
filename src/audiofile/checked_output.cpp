/*
 * Carries an encoder's writes, reads and seeks to one descriptor and keeps the first errno, after
 * which write() refuses everything. Seekable output goes through pwrite and pread at a position
 * kept here, so the descriptor's own offset plays no part. settle() comes last and turns a kept
 * error or a wrong file size into text.
 */
#include "audiofile/checked_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "text/file_writing.h"

namespace tambril::audiofile {

bool CheckedOutput::write(const void* bytes, size_t count) {
  if (error_) return false;
  const char* at = static_cast<const char*>(bytes);
  if (!seekable_) {
    error_ = text::writeAll(fd_, std::string_view(at, count));
    if (error_) return false;
    position_ += static_cast<int64_t>(count);
    return true;
  }
  for (size_t left = count; left > 0;) {
    const ssize_t n = ::pwrite(fd_, at, left, position_);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that takes no bytes sets no errno, so it counts as EIO.
      error_ = n < 0 ? errno : EIO;
      return false;
    }
    at += n;
    left -= static_cast<size_t>(n);
    position_ += n;
  }
  // Going back to rewrite keeps the length: 1000 bytes, a seek to 0 and 44 more leave position_ at
  // 44 and extent_ at 1000.
  extent_ = std::max(extent_, position_);
  return true;
}

int64_t CheckedOutput::seek(int64_t offset, int whence) {
  const int64_t base = whence == SEEK_CUR ? position_ : whence == SEEK_END ? length() : 0;
  const int64_t to = base + offset;
  if (to < 0 || (!seekable_ && to != position_)) return -1;
  position_ = to;
  return to;
}

int64_t CheckedOutput::read(void* bytes, size_t count) {
  if (!seekable_) return 0;
  const ssize_t n = ::pread(fd_, bytes, count, position_);
  if (n <= 0) return 0;
  position_ += n;
  return n;
}

int64_t CheckedOutput::length() const { return seekable_ ? extent_ : position_; }

std::string CheckedOutput::settle() {
  if (error_) return std::strerror(error_);
  if (!seekable_) return {};
  struct stat st {};
  if (::fsync(fd_) != 0 || ::fstat(fd_, &st) != 0) return std::strerror(errno);
  if (st.st_size != extent_)
    return "the file holds " + std::to_string(st.st_size) + " bytes of the " + std::to_string(extent_) + " written";
  return {};
}

}  // namespace tambril::audiofile
