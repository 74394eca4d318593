/*
 * Streams 16-bit mono samples into a WAV file whose length is unknown until the end. open() picks
 * the output and writes a header with placeholder sizes, write() appends samples and counts their
 * bytes, and finish() puts the real sizes in where the output can be rewritten. A regular or new
 * file is built under a temporary name and takes the target's name only in finish(); closing or
 * destroying the writer before that deletes it and leaves the target as it was. Failures return
 * false and leave their text in error_.
 */
#include "morse/wav_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "text/file_writing.h"

namespace tambril::morse {
namespace {

// Low byte first whatever the host's byte order: 44100 (0xAC44) in 4 bytes becomes 44 AC 00 00.
void putLe(unsigned char* p, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// The 44-byte header of a PCM file with `dataBytes` of 16-bit mono samples.
void header(unsigned char (&h)[44], int sampleRate, uint32_t riffBytes, uint32_t dataBytes) {
  std::memcpy(h, "RIFF", 4);
  putLe(h + 4, riffBytes, 4);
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

// Where a regular file at `fd` can be rewritten in place (not opened for appending).
bool rewritable(int fd) {
  struct stat st;
  // With O_APPEND each write lands at the end despite a seek, so patched sizes would follow the
  // samples as stray data.
  const int flags = fcntl(fd, F_GETFL);
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flags != -1 && !(flags & O_APPEND);
}

}  // namespace

WavWriter::~WavWriter() { close(); }

// Also the cleanup after a failure: a name still in temporary_ means the file was not renamed, so
// it is deleted. Repeating the call does nothing.
void WavWriter::close() {
  if (file_ && !isStdout_) std::fclose(file_);
  file_ = nullptr;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

bool WavWriter::fail(std::string what) {
  error_ = std::move(what);
  return false;
}

bool WavWriter::openTemporary(const std::string& path) {
  const std::filesystem::path target = text::linkTarget(path).value_or(path);
  struct stat existing;
  const bool replaces = ::stat(target.c_str(), &existing) == 0;
  // Refused where a shell's redirection would be: a file the user may not write.
  if (replaces && ::access(target.c_str(), W_OK) != 0) return fail(std::strerror(errno));
  // Same directory as the target, so the later rename stays on one file system. mkstemp() replaces
  // the X's in place, leaving the real name in the string.
  std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  if (target.parent_path().empty()) pattern = "." + target.filename().string() + ".XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return fail(std::strerror(errno));
  temporary_ = pattern;
  target_ = target.string();
  // The file keeps its mode, and its owner where we may give it (as root).
  const bool owned = !replaces || ::geteuid() != 0 || ::fchown(fd, existing.st_uid, existing.st_gid) == 0;
  // The mode comes after the owner because changing the owner can clear the set-user-ID and
  // set-group-ID bits.
  if (!owned || ::fchmod(fd, replaces ? existing.st_mode & 07777 : text::newFileMode()) != 0 ||
      !(file_ = ::fdopen(fd, "wb"))) {
    // Saved first, since closing and unlinking may overwrite errno.
    const int e = errno;
    ::close(fd);
    close();
    return fail(std::strerror(e));
  }
  patchable_ = true;
  headerAt_ = 0;
  return true;
}

bool WavWriter::open(const std::string& path, int sampleRate) {
  if (file_) return fail("already open");
  dataBytes_ = 0;
  struct stat st;
  if (path == "-") {
    file_ = stdout;
    isStdout_ = true;
  } else if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    // A pipe, a device, a directory: written as it is or refused, never replaced.
    if (S_ISDIR(st.st_mode)) return fail(std::strerror(EISDIR));
    if (!(file_ = std::fopen(path.c_str(), "wb"))) return fail(std::strerror(errno));
  } else if (!openTemporary(path)) {
    return false;
  }
  if (!patchable_ && rewritable(fileno(file_))) {
    // Redirected stdout may already hold earlier output, so the header's offset is remembered
    // rather than taken as 0.
    headerAt_ = std::ftell(file_);
    patchable_ = headerAt_ >= 0;
  }
  unsigned char h[44];
  header(h, sampleRate, kStreamedSize, kStreamedSize);
  if (std::fwrite(h, 1, sizeof h, file_) != sizeof h) return fail(std::strerror(errno));
  return true;
}

bool WavWriter::write(const int16_t* samples, size_t count) {
  if (!file_) return fail("not open");
  if (dataBytes_ + 2 * uint64_t{count} > kMaxDataBytes) return fail("too long for a WAV file");
  unsigned char buf[4096];
  size_t done = 0;
  while (done < count) {
    // At most 2048 samples a pass: 5000 go out as 2048, 2048 and 904.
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

bool WavWriter::patchSizes() {
  unsigned char sizes[4];
  // The RIFF size leaves out its first 8 bytes, so 44 - 8 = 36 plus the data: 1000 samples give
  // 2036 here and 2000 below.
  putLe(sizes, static_cast<uint32_t>(36 + dataBytes_), 4);
  if (std::fseek(file_, headerAt_ + 4, SEEK_SET) != 0 || std::fwrite(sizes, 1, 4, file_) != 4) return false;
  putLe(sizes, static_cast<uint32_t>(dataBytes_), 4);
  return std::fseek(file_, headerAt_ + 40, SEEK_SET) == 0 && std::fwrite(sizes, 1, 4, file_) == 4;
}

bool WavWriter::finish() {
  if (!file_) return fail("not open");
  // The second flush pushes out the patched sizes, which matters for stdout as it is not closed
  // here.
  bool ok = std::fflush(file_) == 0 && (!patchable_ || patchSizes()) && std::fflush(file_) == 0;
  int e = errno;
  if (!isStdout_) {
    // fclose() stands first so that it runs even after an earlier failure.
    ok = std::fclose(file_) == 0 && ok;
    if (!ok && e == 0) e = errno;
  }
  file_ = nullptr;
  // Renamed only once closed without error, so the target never shows a partial file; clearing the
  // name keeps close() from deleting anything.
  if (ok && !temporary_.empty()) {
    ok = std::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (!ok) e = errno;
    else temporary_.clear();
  }
  close();
  return ok ? true : fail(std::strerror(e ? e : EIO));
}

}  // namespace tambril::morse
