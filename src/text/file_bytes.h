#pragma once
// Reading the files the user hands us: a whole file up to a size limit, or piece by piece.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tambril::text {

struct FileBytes {
  enum class Failure {
    None,
    CannotOpen,  // missing, no permission, ...
    NotAFile,    // a directory, a pipe, a device: reading it could block or never end
    TooLarge,    // more than the limit; nothing beyond the limit was read
    ReadError,
  };
  std::string bytes;  // the whole file when failure is None
  Failure failure = Failure::None;
  int error = 0;  // errno of CannotOpen and ReadError
};

// The whole of a regular file of at most `maxBytes`.
FileBytes readFileBytes(const std::filesystem::path& file, size_t maxBytes);

// Hands the file to `piece` in pieces of a fixed size, whatever kind of file it is. Returns 0, or
// the errno of the failure to open or read.
int readPieces(const std::filesystem::path& file, const std::function<void(std::string_view)>& piece);

}  // namespace tambril::text
