#pragma once
// A WAV file of 16-bit mono PCM at any rate, written as it goes.
//
// A regular file (or a new one) is written to a temporary file in its directory and renamed
// into place by finish(), so a failed write leaves the old file as it was and nothing else is
// ever removed; through a symbolic link, the file it names is replaced (keeping its mode, and
// its owner when run as root); a file the user may not write is refused. Standard output ("-"),
// a pipe or a device is written as it is, with a streamed header: its sizes are those of the
// longest file (0xFFFFFFFF), as readers of streams expect, unless it can be patched in place.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace tambril::morse {

class WavWriter {
 public:
  // Data beyond this does not fit the 32-bit sizes of the format.
  static constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;
  // The sizes of a header written before the length is known.
  static constexpr uint32_t kStreamedSize = 0xFFFFFFFF;

  WavWriter() = default;
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;
  // Without finish(): closes, and removes the temporary file, nothing else.
  ~WavWriter();

  // False (with error() set) when the output cannot be written.
  bool open(const std::string& path, int sampleRate);
  // False when the output cannot take the samples (write error, or more than kMaxDataBytes).
  bool write(const int16_t* samples, size_t count);
  // Writes the sizes where the output allows it, closes it and puts the file in place.
  bool finish();

  uint64_t samplesWritten() const { return dataBytes_ / 2; }
  // The temporary file being written, "" when there is none: what a signal handler removes.
  const std::string& temporaryPath() const { return temporary_; }
  const std::string& error() const { return error_; }

 private:
  bool fail(std::string what);
  bool openTemporary(const std::string& path);
  bool patchSizes();
  void close();

  std::FILE* file_ = nullptr;
  bool isStdout_ = false;
  bool patchable_ = false;  // the header can be rewritten at headerAt_
  long headerAt_ = 0;
  std::string temporary_, target_;  // a temporary file of ours, renamed onto target_
  uint64_t dataBytes_ = 0;
  std::string error_;
};

}  // namespace tambril::morse
