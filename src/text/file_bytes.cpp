/*
 * Loads a regular file whole under a size limit, or streams a file of whatever kind to a callback,
 * both through stdio in binary mode. The whole-file path asks the file system first and opens only
 * an existing regular file. When it fails, the bytes are empty and the failure says which step
 * stopped it.
 */
#include "text/file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace tambril::text {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File openForReading(const std::filesystem::path& file) { return File(std::fopen(file.c_str(), "rb"), &std::fclose); }

}  // namespace

FileBytes readFileBytes(const std::filesystem::path& file, size_t maxBytes) {
  FileBytes result;
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (error || !std::filesystem::exists(status)) {
    result.failure = FileBytes::Failure::CannotOpen;
    result.error = error ? error.value() : ENOENT;
    return result;
  }
  if (!std::filesystem::is_regular_file(status)) {
    result.failure = FileBytes::Failure::NotAFile;
    return result;
  }
  // file_size gives the largest possible value when it fails, so error has to be tested after the
  // call. If the size cannot be had, the reading loop still keeps the limit by itself.
  if (std::filesystem::file_size(file, error) > maxBytes && !error) {
    result.failure = FileBytes::Failure::TooLarge;
    return result;
  }
  File in = openForReading(file);
  if (!in) {
    result.failure = FileBytes::Failure::CannotOpen;
    result.error = errno;
    return result;
  }
  // stdio tells a read error from the end of the file; a stream iterator would not. One byte
  // beyond the limit tells a file that is too large, however its size was reported.
  char buffer[8192];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) {
    if (result.bytes.size() + got > maxBytes) {
      result.bytes.clear();
      result.failure = FileBytes::Failure::TooLarge;
      return result;
    }
    result.bytes.append(buffer, got);
  }
  if (std::ferror(in.get())) {
    result.bytes.clear();
    result.failure = FileBytes::Failure::ReadError;
    result.error = errno;
  }
  return result;
}

int readPieces(const std::filesystem::path& file, const std::function<void(std::string_view)>& piece) {
  File in = openForReading(file);
  if (!in) return errno;
  static constexpr size_t kPiece = 64 * 1024;
  const std::unique_ptr<char[]> buffer(new char[kPiece]);
  size_t got;
  while ((got = std::fread(buffer.get(), 1, kPiece, in.get())) > 0) piece(std::string_view(buffer.get(), got));
  // errno may still be 0 after a stream error, and 0 means success to the caller, so EIO takes its
  // place.
  return std::ferror(in.get()) ? (errno ? errno : EIO) : 0;
}

}  // namespace tambril::text
