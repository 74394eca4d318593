/*
 * Turns blocks of samples into Opus packets and Ogg pages on a second thread. The caller's write()
 * fills one buffer and swaps it into an empty slot; encodeBlocks() swaps it out and passes it
 * through encode(), encodeFrame() and writePages() to the output. The mutex guards only the slot
 * and the two flags: the codec and the output belong to the encoder thread from the end of open()
 * until finish() joins it. finish() needs an open() that succeeded, and is called once.
 */
#include "audiofile/ogg_opus_stream.h"

#include <ogg/ogg.h>
#include <opus/opus.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "audiofile/caught_failure.h"
#include "audiofile/checked_output.h"

namespace tambril::audiofile {
namespace {

constexpr int kGranuleRate = 48000;  // Ogg Opus counts its positions at 48 kHz whatever the input
constexpr int kBitrate = 32000;      // ample for one tone
constexpr int kComplexity = 0;
constexpr int kFramesPerSecond = 50;  // 20 ms frames
constexpr int kSerial = 0x54424d4c;
constexpr char kVendor[] = "tambril";

// Low byte first, at most 4 bytes: 48000 is BB80 in hex and goes out as 80 BB 00 00.
void putLe(std::vector<unsigned char>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

}  // namespace

struct OggOpusStream::Codec {
  OpusEncoder* encoder = nullptr;
  ogg_stream_state stream{};
  bool streamOpen = false;
  int rate = 0, frameSamples = 0, granuleStep = 1;
  int preSkip = 0;  // at 48 kHz
  std::vector<int16_t> frame;  // the samples of the frame being filled
  std::vector<unsigned char> packet = std::vector<unsigned char>(4000);
  int64_t packetNumber = 0;
  int64_t inputSamples = 0;    // at the input's rate
  int64_t encodedSamples = 0;  // at the input's rate, padding included

  ~Codec() {
    if (encoder) opus_encoder_destroy(encoder);
    if (streamOpen) ogg_stream_clear(&stream);
  }
};

// One second at 48 kHz, six at 8000 Hz; a whole number of frames at each rate open() takes, so
// only the final block can leave a frame part filled.
constexpr size_t kBlockSamples = 48000;

OggOpusStream::OggOpusStream() : codec_(std::make_unique<Codec>()) {}

// Without finish(), a block already handed over can still be encoded, but what is in filling_ is
// dropped.
OggOpusStream::~OggOpusStream() {
  if (!encoder_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  encoder_.join();
}

// The encoder thread: each block handed over, until the stream ends.
void OggOpusStream::encodeBlocks() {
  std::vector<int16_t> block;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return !handed_.empty() || ending_; });
      // A waiting block goes before ending_, so the one finish() hands over is still encoded.
      if (handed_.empty()) return;
      // Empties the slot before the slow encoding, so the caller can hand over the next block
      // meanwhile.
      block.swap(handed_);
    }
    changed_.notify_all();
    std::string thrown;
    const bool ok = runCatchingFailure([&] { return encode(block.data(), block.size()); }, thrown);
    if (!thrown.empty()) fail(thrown);
    // The next swap puts this vector into handed_, which must be empty to count as free.
    block.clear();
    if (!ok) {
      const std::lock_guard lock(mutex_);
      // error_ is set before this, so a caller that sees failed_ under the lock finds the text
      // complete.
      failed_ = true;
      changed_.notify_all();
      return;
    }
  }
}

bool OggOpusStream::fail(std::string what) {
  error_ = std::move(what);
  return false;
}

bool OggOpusStream::writePages(bool flush) {
  ogg_page page;
  // A flush forces out part-filled pages, while pageout waits until libogg has enough for one.
  while (flush ? ogg_stream_flush(&codec_->stream, &page) : ogg_stream_pageout(&codec_->stream, &page)) {
    const std::string_view header(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    const std::string_view body(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    if (!out_->write(header.data(), header.size()) || !out_->write(body.data(), body.size()))
      return fail(std::strerror(out_->error()));
  }
  return true;
}

bool OggOpusStream::open(CheckedOutput& out, int sampleRate) {
  Codec& c = *codec_;
  out_ = &out;
  int status = 0;
  c.encoder = opus_encoder_create(sampleRate, 1, OPUS_APPLICATION_RESTRICTED_LOWDELAY, &status);
  if (status != OPUS_OK) return fail(opus_strerror(status));
  opus_encoder_ctl(c.encoder, OPUS_SET_BITRATE(kBitrate));
  opus_encoder_ctl(c.encoder, OPUS_SET_COMPLEXITY(kComplexity));
  opus_int32 lookahead = 0;
  opus_encoder_ctl(c.encoder, OPUS_GET_LOOKAHEAD(&lookahead));
  c.rate = sampleRate;
  // Reached only with a rate the encoder accepted, so 0 never divides. At 8000 Hz the step is 6,
  // and a lookahead of 20 samples makes a preSkip of 120.
  c.granuleStep = kGranuleRate / sampleRate;
  c.frameSamples = sampleRate / kFramesPerSecond;
  c.preSkip = lookahead * c.granuleStep;
  if (ogg_stream_init(&c.stream, kSerial) != 0) return fail("cannot start an Ogg stream");
  c.streamOpen = true;

  // The identification header and the comment header, each on a page of its own.
  std::vector<unsigned char> head{'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 1};
  putLe(head, static_cast<uint32_t>(c.preSkip), 2);
  putLe(head, static_cast<uint32_t>(sampleRate), 4);
  putLe(head, 0, 2);  // output gain
  head.push_back(0);  // mono or stereo, no channel table
  std::vector<unsigned char> tags{'O', 'p', 'u', 's', 'T', 'a', 'g', 's'};
  putLe(tags, sizeof kVendor - 1, 4);
  tags.insert(tags.end(), kVendor, kVendor + sizeof kVendor - 1);
  putLe(tags, 0, 4);  // no user comments
  for (std::vector<unsigned char>* header : {&head, &tags}) {
    ogg_packet p{};
    p.packet = header->data();
    p.bytes = static_cast<long>(header->size());
    p.b_o_s = header == &head;
    p.packetno = c.packetNumber++;
    // writePages() leaves its own text in error_, a failed packetin none.
    if (ogg_stream_packetin(&c.stream, &p) != 0 || !writePages(true)) return error_.empty() ? fail("Ogg error") : false;
  }
  c.frame.reserve(static_cast<size_t>(c.frameSamples));
  filling_.reserve(kBlockSamples);
  // Started last, so a failed open() leaves no thread to join.
  encoder_ = std::thread([this] { encodeBlocks(); });
  return true;
}

bool OggOpusStream::encodeFrame(bool last) {
  Codec& c = *codec_;
  c.frame.resize(static_cast<size_t>(c.frameSamples), 0);  // the last frames padded with silence
  const opus_int32 bytes = opus_encode(c.encoder, c.frame.data(), c.frameSamples, c.packet.data(),
                                       static_cast<opus_int32>(c.packet.size()));
  if (bytes < 0) return fail(opus_strerror(bytes));
  c.frame.clear();
  c.encodedSamples += c.frameSamples;
  ogg_packet p{};
  p.packet = c.packet.data();
  p.bytes = bytes;
  p.e_o_s = last;
  p.packetno = c.packetNumber++;
  // The last page ends where the input does: the decoder drops the padding.
  p.granulepos = c.preSkip + (last ? c.inputSamples : c.encodedSamples) * c.granuleStep;
  return ogg_stream_packetin(&c.stream, &p) == 0 || fail("Ogg error");
}

// A failure in the encoder shows only when a later block fills or at finish(). 50000 samples on an
// empty buffer hand over 48000 and keep 2000.
bool OggOpusStream::write(const int16_t* samples, size_t count) {
  while (count > 0) {
    const size_t n = std::min(count, kBlockSamples - filling_.size());
    filling_.insert(filling_.end(), samples, samples + n);
    samples += n;
    count -= n;
    if (filling_.size() < kBlockSamples) break;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return handed_.empty() || failed_; });
    if (failed_) return false;
    handed_.swap(filling_);
    lock.unlock();
    changed_.notify_all();
  }
  return true;
}

bool OggOpusStream::encode(const int16_t* samples, size_t count) {
  Codec& c = *codec_;
  c.inputSamples += static_cast<int64_t>(count);
  const size_t frameSize = static_cast<size_t>(c.frameSamples);
  while (count > 0) {
    const size_t n = std::min(count, frameSize - c.frame.size());
    c.frame.insert(c.frame.end(), samples, samples + n);
    samples += n;
    count -= n;
    if (c.frame.size() == frameSize && !(encodeFrame(false) && writePages(false))) return false;
  }
  return true;
}

bool OggOpusStream::finish() {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return handed_.empty() || failed_; });
    if (!failed_) handed_.swap(filling_);
    ending_ = true;
  }
  changed_.notify_all();
  encoder_.join();
  if (failed_) return false;
  Codec& c = *codec_;
  // Enough silence behind the input to bring its last samples out past the encoder's lookahead;
  // these frames and the last samples go on the final page, whose position ends the sound.
  const int64_t needed = c.inputSamples + c.preSkip / c.granuleStep;
  // At 48 kHz a frame is 960 samples. With a lookahead of 120, 1000 input samples need 1120: 960
  // are encoded already, so one more frame reaches 1920 and is the last; 1900 need 2020 and take
  // two. Empty input still gives one frame.
  for (bool last = false; !last;) {
    last = c.encodedSamples + c.frameSamples >= needed;
    if (!encodeFrame(last)) return false;
  }
  return writePages(true);
}

}  // namespace tambril::audiofile
