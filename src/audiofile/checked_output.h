#pragma once
// The descriptor an audio file goes to, where the outcome of every write is kept: an encoder that
// carries on after a failed write (and still reports every sample taken) cannot hide it here.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tambril::audiofile {

class CheckedOutput {
 public:
  // `fd` stays the caller's. A seekable output is written at positions, from 0; another one in
  // order, where only a seek to where it already is succeeds.
  CheckedOutput(int fd, bool seekable) : fd_(fd), seekable_(seekable) {}

  // False once any write has failed: nothing more is written after the first failure.
  bool write(const void* bytes, size_t count);
  int64_t seek(int64_t offset, int whence);  // -1 where it cannot go
  int64_t read(void* bytes, size_t count);
  int64_t tell() const { return position_; }
  int64_t length() const;

  // The errno of the first failed write, 0 while none failed.
  int error() const { return error_; }
  // After the last write: a seekable file is flushed to the disk and must hold exactly the bytes
  // written. "" when it does, else why not (the first failed write included).
  std::string settle();

 private:
  int fd_;
  bool seekable_;
  int64_t position_ = 0, extent_ = 0;
  int error_ = 0;
};

}  // namespace tambril::audiofile
