#include "morse/wav_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tambril::morse {
namespace {

void putLe(unsigned char* p, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// The 44-byte header of a PCM file with `dataBytes` of 16-bit mono samples.
void header(unsigned char (&h)[44], int sampleRate, uint32_t dataBytes) {
  std::memcpy(h, "RIFF", 4);
  putLe(h + 4, 36 + dataBytes, 4);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  putLe(h + 16, 16, 4);                          // fmt chunk size
  putLe(h + 20, 1, 2);                           // PCM
  putLe(h + 22, 1, 2);                           // mono
  putLe(h + 24, static_cast<uint32_t>(sampleRate), 4);
  putLe(h + 28, static_cast<uint32_t>(sampleRate) * 2, 4);  // bytes per second
  putLe(h + 32, 2, 2);                           // block align
  putLe(h + 34, 16, 2);                          // bits per sample
  std::memcpy(h + 36, "data", 4);
  putLe(h + 40, dataBytes, 4);
}

}  // namespace

WavWriter::~WavWriter() {
  if (file_) std::fclose(file_);
}

bool WavWriter::fail(std::string what) {
  error_ = std::move(what);
  return false;
}

bool WavWriter::open(const std::string& path, int sampleRate) {
  if (file_) return fail("already open");
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return fail(std::strerror(errno));
  dataBytes_ = 0;
  unsigned char h[44];
  header(h, sampleRate, 0);
  if (std::fwrite(h, 1, sizeof h, file_) != sizeof h) return fail(std::strerror(errno));
  return true;
}

bool WavWriter::write(const int16_t* samples, size_t count) {
  if (!file_) return fail("not open");
  if (dataBytes_ + 2 * uint64_t{count} > kMaxDataBytes) return fail("too long for a WAV file");
  unsigned char buf[4096];
  size_t done = 0;
  while (done < count) {
    const size_t n = std::min(count - done, sizeof buf / 2);
    for (size_t i = 0; i < n; ++i) {
      const auto v = static_cast<uint16_t>(samples[done + i]);
      buf[2 * i] = static_cast<unsigned char>(v);
      buf[2 * i + 1] = static_cast<unsigned char>(v >> 8);
    }
    if (std::fwrite(buf, 1, 2 * n, file_) != 2 * n) return fail(std::strerror(errno));
    done += n;
  }
  dataBytes_ += 2 * uint64_t{count};
  return true;
}

bool WavWriter::finish() {
  if (!file_) return fail("not open");
  unsigned char sizes[4];
  bool ok = true;
  putLe(sizes, static_cast<uint32_t>(36 + dataBytes_), 4);
  ok = ok && std::fseek(file_, 4, SEEK_SET) == 0 && std::fwrite(sizes, 1, 4, file_) == 4;
  putLe(sizes, static_cast<uint32_t>(dataBytes_), 4);
  ok = ok && std::fseek(file_, 40, SEEK_SET) == 0 && std::fwrite(sizes, 1, 4, file_) == 4;
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  return ok ? true : fail(std::strerror(errno));
}

}  // namespace tambril::morse
