#pragma once
// A text file's bytes as the Shift-JIS the trainer holds. Shift-JIS comes back byte for byte.
// UTF-8 loses its byte-order mark; its characters go through CP932, and those CP932 lacks become
// the geta mark 〓 (double-byte, so it sounds nothing). For a text that is sounded, kana and
// full-width ASCII first become the half-width bytes the code table sounds (a voiced kana as
// the kana and its mark).

#include <optional>
#include <string>
#include <string_view>

#include "text/encoding_detector.h"
#include "text/utf8.h"

namespace tambril::text {

enum class TextUse {
  Sounded,  // practice text: sentence files, the renderer's text
  Read,     // a document (the help text): characters keep their width
};

// For a text that arrives in pieces.
class SjisConverter {
 public:
  // `from` is ShiftJis or Utf8.
  SjisConverter(FileEncoding from, TextUse use);
  ~SjisConverter();
  SjisConverter(const SjisConverter&) = delete;
  SjisConverter& operator=(const SjisConverter&) = delete;

  // Appends the Shift-JIS of `piece` to `out`.
  void convert(std::string_view piece, std::string& out);
  // The text has ended; a character cut off at its end becomes 〓.
  void finish(std::string& out);

 private:
  void character(char32_t c, std::string& out);

  bool utf8_, halfWidth_;
  bool first_ = true;  // a byte-order mark counts only at the start
  Utf8Decoder decoder_;
  void* cp932_;  // iconv from UTF-8, opened once
};

// A whole text in `from` (ShiftJis or Utf8) as Shift-JIS.
std::string convertToSjis(std::string_view bytes, FileEncoding from, TextUse use);

// A whole text as Shift-JIS; nullopt unless it is Shift-JIS or UTF-8.
std::optional<std::string> toSjis(std::string_view bytes, TextUse use);

}  // namespace tambril::text
