#pragma once
// An Ogg Opus stream of 16-bit mono PCM, written to a descriptor as the samples arrive. The
// encoder codes music only (no speech coder, no signal analysis) at its lowest complexity and
// 24 kbit/s: a keyed tone loses nothing audible by it, and it encodes three times as fast as
// libsndfile's Opus, which offers no choice of these. It encodes on a thread of its own, a
// second of samples behind the caller, so the rendering and the encoding overlap.

#include <cstddef>
#include <cstdint>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include <string>

namespace tambril::audiofile {

class CheckedOutput;

class OggOpusStream {
 public:
  // The output stays the caller's, used by the encoder's thread until finish(). The rate is one Opus takes (8000, 12000, 16000, 24000,
  // 48000); anything else fails in open().
  OggOpusStream();
  ~OggOpusStream();
  OggOpusStream(const OggOpusStream&) = delete;
  OggOpusStream& operator=(const OggOpusStream&) = delete;

  bool open(CheckedOutput& out, int sampleRate);
  bool write(const int16_t* samples, size_t count);
  // Encodes what is left, ends the stream on its last page.
  bool finish();
  const std::string& error() const { return error_; }

 private:
  struct Codec;
  void encodeBlocks();
  bool encode(const int16_t* samples, size_t count);
  bool encodeFrame(bool last);
  bool writePages(bool flush);
  bool fail(std::string what);

  // The caller fills `filling_`; the encoder thread takes it as `handed_` once that is empty.
  std::vector<int16_t> filling_, handed_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool ending_ = false, failed_ = false;
  std::thread encoder_;
  std::unique_ptr<Codec> codec_;
  CheckedOutput* out_ = nullptr;
  std::string error_;
};

}  // namespace tambril::audiofile
