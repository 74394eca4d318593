#pragma once
// A WAV file of 16-bit mono PCM at any rate, written as it goes; the sizes in the header are
// filled in by finish().

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace tambril::morse {

class WavWriter {
 public:
  // Data beyond this does not fit the 32-bit sizes of the format.
  static constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;

  WavWriter() = default;
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;
  ~WavWriter();  // closes without finishing when finish() was not called

  // Creates the file; false (with error() set) when it cannot be written.
  bool open(const std::string& path, int sampleRate);
  // False when the file cannot take the samples (write error, or more than kMaxDataBytes).
  bool write(const int16_t* samples, size_t count);
  // Writes the sizes and closes the file.
  bool finish();

  uint64_t samplesWritten() const { return dataBytes_ / 2; }
  const std::string& error() const { return error_; }

 private:
  bool fail(std::string what);

  std::FILE* file_ = nullptr;
  uint64_t dataBytes_ = 0;
  std::string error_;
};

}  // namespace tambril::morse
