#pragma once
// The failures a handler may throw. The program-wide handler (app/startup.cpp) tells them apart:
// a file that cannot be read ends only its command; everything else ends the program with a
// report the user can pass on.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tambril {

// A file the user asked for is missing or cannot be read. The command that needed it ends;
// nothing else is lost.
struct FileUnreadable : std::runtime_error {
  explicit FileUnreadable(std::filesystem::path file_)
      : std::runtime_error("cannot read " + file_.string()), file(std::move(file_)) {}
  std::filesystem::path file;
};

// An error the program cannot go on from, with the number and source line of its report.
// __builtin_LINE() gives the line of the throw as std::source_location would, and builds with
// clang 14 too, whose library has no std::source_location.
struct ProgramError : std::runtime_error {
  explicit ProgramError(int number_, const std::string& what = "program error", int line_ = __builtin_LINE())
      : std::runtime_error(what), number(number_), line(line_) {}
  int number;
  int line;
};

// The numbers the report shows after "ERR=", by kind of failure.
inline constexpr int kErrorIllegalCall = 5;    // any other failure
inline constexpr int kErrorOverflow = 6;       // a value outside its range
inline constexpr int kErrorOutOfMemory = 7;
inline constexpr int kErrorOutOfRange = 9;     // an index outside its table

}  // namespace tambril
