#pragma once
// Which encoding a text file is in. Sentence files come from old Shift-JIS editors and from
// modern UTF-8 ones; both must play, and a file that cannot be read with confidence is refused.

#include <cstdint>
#include <string_view>

#include "text/utf8.h"

namespace tambril::text {

enum class FileEncoding {
  ShiftJis,  // also plain ASCII: the bytes are the same either way
  Utf8,
  Utf16,     // a byte-order mark, or the NUL bytes of ASCII in UTF-16; not read
  Utf32,     // a byte-order mark; not read
  Binary,    // control bytes no text holds, more than one byte in 16
  Mixed,     // lines of UTF-8 beside lines that are not
  Unknown,   // neither UTF-8 nor Shift-JIS
};

// True for the two encodings the trainer reads.
constexpr bool readable(FileEncoding e) { return e == FileEncoding::ShiftJis || e == FileEncoding::Utf8; }

// Looks at a file's bytes as they arrive, in pieces of any size.
class EncodingDetector {
 public:
  void feed(std::string_view bytes);
  FileEncoding result() const;

 private:
  void byte(unsigned char b);
  void endLine();

  uint64_t size_ = 0;
  unsigned char head_[4] = {};

  // Control bytes text does not hold; NUL bytes apart, those at the very end (padding) do not count.
  uint64_t controls_ = 0, nulsAtEnd_ = 0;
  // NUL bytes at even and odd offsets; two-byte units (from an even offset) that are ASCII in
  // UTF-16 little-endian (`A` 00) and big-endian (00 `A`), and units of two NUL bytes.
  uint64_t nuls_[2] = {}, asciiUnits_[2] = {}, nulUnits_ = 0;
  unsigned char previous_ = 0xFF;

  // Shift-JIS: every lead byte has its trail byte.
  bool sjisTrailDue_ = false, sjisBroken_ = false;

  // UTF-8, judged line by line (a line end never falls inside a character of either encoding).
  Utf8Decoder utf8_;
  bool lineBroken_ = false, lineWide_ = false;
  bool anyBrokenLine_ = false, anyWideLine_ = false, anyNonAscii_ = false;
};

FileEncoding detectEncoding(std::string_view bytes);

}  // namespace tambril::text
