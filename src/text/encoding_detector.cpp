#include "text/encoding_detector.h"

#include <algorithm>

namespace tambril::text {
namespace {

bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Tab, LF, FF, CR and the old end-of-file mark Ctrl-Z are at home in text files; other control
// bytes turn up in text only by accident, and are kept as bytes that sound nothing.
bool isForeignControl(unsigned char b) {
  return (b < 0x20 && b != '\t' && b != '\n' && b != '\f' && b != '\r' && b != 0x1A) || b == 0x7F;
}

bool isAsciiText(unsigned char b) { return (b >= 0x20 && b < 0x7F) || b == '\t' || b == '\n' || b == '\r'; }

}  // namespace

void EncodingDetector::feed(std::string_view bytes) {
  for (char c : bytes) byte(static_cast<unsigned char>(c));
}

void EncodingDetector::byte(unsigned char b) {
  if (size_ < sizeof head_) head_[size_] = b;
  const int parity = static_cast<int>(size_ & 1);
  ++size_;

  if (isForeignControl(b)) ++controls_;
  nulsAtEnd_ = b == 0 ? nulsAtEnd_ + 1 : 0;
  if (b == 0) ++nuls_[parity];
  if (parity == 1) {
    if (b == 0 && isAsciiText(previous_)) ++asciiUnits_[0];
    if (previous_ == 0 && isAsciiText(b)) ++asciiUnits_[1];
    if (previous_ == 0 && b == 0) ++nulUnits_;
  }
  previous_ = b;

  if (sjisTrailDue_) {
    sjisBroken_ |= !isTrailByte(b);
    sjisTrailDue_ = false;
  } else {
    sjisTrailDue_ = isLeadByte(b);
  }

  if (b == '\n' || b == '\r') return endLine();
  anyNonAscii_ |= b >= 0x80;
  char32_t c;
  switch (utf8_.push(b, c)) {
    case Utf8Decoder::Step::Error: lineBroken_ = true; break;
    case Utf8Decoder::Step::Char: lineWide_ |= c >= 0x800; break;
    case Utf8Decoder::Step::More: break;
  }
}

void EncodingDetector::endLine() {
  lineBroken_ |= utf8_.midCharacter();
  utf8_.reset();
  anyBrokenLine_ |= lineBroken_;
  anyWideLine_ |= lineWide_ && !lineBroken_;
  lineBroken_ = lineWide_ = false;
}

FileEncoding EncodingDetector::result() const {
  const auto startsWith = [&](std::string_view mark) {
    return size_ >= mark.size() && std::equal(mark.begin(), mark.end(), head_,
                                              [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
  };
  using namespace std::string_view_literals;
  if (startsWith("\xFF\xFE\0\0"sv) || startsWith("\0\0\xFE\xFF"sv)) return FileEncoding::Utf32;
  if (startsWith("\xFF\xFE"sv) || startsWith("\xFE\xFF"sv)) return FileEncoding::Utf16;

  // UTF-16 without a byte-order mark: its line ends and blanks are ASCII units (CR 00 LF 00 in
  // little-endian), at least two and one unit in 32; no unit is U+0000, and fewer units have a
  // NUL low byte (U+3000, U+4E00, ...) than are ASCII. Shift-JIS text holds a NUL byte only by
  // accident, not in that pattern.
  if (size_ % 2 == 0 && nulUnits_ == 0) {
    for (int order = 0; order < 2; ++order) {
      const uint64_t ascii = asciiUnits_[order], nulLowBytes = nuls_[order];
      if (ascii >= 2 && ascii * 32 >= size_ / 2 && nulLowBytes <= ascii) return FileEncoding::Utf16;
    }
  }

  // Binary data: more than one byte in 16 is a control byte text does not hold, counted over at
  // least 128 bytes so that a short text with a stray byte still loads. NUL padding at the end
  // of a file does not count.
  const uint64_t controls = controls_ - std::min(controls_, nulsAtEnd_);
  if (controls * 16 > std::max<uint64_t>(size_ - nulsAtEnd_, 128)) return FileEncoding::Binary;

  // The last line has no line end of its own.
  EncodingDetector last = *this;
  last.endLine();
  const bool utf8 = !last.anyBrokenLine_;
  // Clear signs of UTF-8: a byte-order mark, or a character of three or four bytes (kana, kanji,
  // full-width forms). Half-width kana in Shift-JIS can form only two-byte UTF-8 (Latin-1,
  // Greek, Cyrillic), so those are no sign.
  const bool clearlyUtf8 = startsWith("\xEF\xBB\xBF"sv) || last.anyWideLine_;
  const bool sjis = !sjisBroken_ && !sjisTrailDue_;
  if (utf8 && clearlyUtf8) return FileEncoding::Utf8;
  if (!utf8 && clearlyUtf8) return FileEncoding::Mixed;
  if (sjis) return FileEncoding::ShiftJis;
  if (utf8 && last.anyNonAscii_) return FileEncoding::Utf8;
  return FileEncoding::Unknown;
}

FileEncoding detectEncoding(std::string_view bytes) {
  EncodingDetector detector;
  detector.feed(bytes);
  return detector.result();
}

}  // namespace tambril::text
