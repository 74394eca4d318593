/*
 * Turns text into Shift-JIS piece by piece. Shift-JIS input is copied through untouched; UTF-8
 * goes byte by byte through the decoder, which keeps a half-read character between pieces, and
 * each finished character is converted on its own. Pass the pieces to convert in order and call
 * finish after the last, since only finish notices a character cut off at the end.
 */
#include "text/to_sjis.h"

#include <iconv.h>

#include "text/kana.h"

namespace tambril::text {
namespace {

constexpr std::string_view kGeta = "\x81\xAC";  // 〓, the mark of a character that has no form

iconv_t handle(void* p) { return static_cast<iconv_t>(p); }

}  // namespace

SjisConverter::SjisConverter(FileEncoding from, TextUse use)
    : utf8_(from == FileEncoding::Utf8), halfWidth_(use == TextUse::Sounded), cp932_(iconv_open("CP932", "UTF-8")) {}

SjisConverter::~SjisConverter() {
  if (handle(cp932_) != reinterpret_cast<iconv_t>(-1)) iconv_close(handle(cp932_));
}

void SjisConverter::convert(std::string_view piece, std::string& out) {
  if (!utf8_) {
    out += piece;
    return;
  }
  for (char byte : piece) {
    char32_t c;
    switch (decoder_.push(static_cast<unsigned char>(byte), c)) {
      case Utf8Decoder::Step::Char: character(c, out); break;
      case Utf8Decoder::Step::Error: out += kGeta; break;
      case Utf8Decoder::Step::More: break;
    }
  }
}

void SjisConverter::finish(std::string& out) {
  if (decoder_.midCharacter()) out += kGeta;
  decoder_.reset();
}

void SjisConverter::character(char32_t c, std::string& out) {
  // The first character clears the flag even when it is the mark itself, so a second U+FEFF goes
  // through the conversion like other characters.
  const bool mark = first_ && c == 0xFEFF;
  first_ = false;
  if (mark) return;
  if (c < 0x80) {
    out += static_cast<char>(c);
    return;
  }
  if (halfWidth_) {
    // This has to come before CP932, which would give full-width kana their double-byte form.
    if (std::optional<std::string> half = halfWidthBytes(c)) {
      out += *half;
      return;
    }
  }
  std::string utf8 = encodeUtf8(c);
  char sjis[8];
  char* in = utf8.data();
  char* at = sjis;
  size_t inLeft = utf8.size(), outLeft = sizeof sjis;
  // The character must be used up whole (inLeft 0). iconv moves `at` forward, so at - sjis is the
  // number of bytes it wrote.
  const bool converted = handle(cp932_) != reinterpret_cast<iconv_t>(-1) &&
                         iconv(handle(cp932_), &in, &inLeft, &at, &outLeft) != static_cast<size_t>(-1) && inLeft == 0;
  if (converted) {
    out.append(sjis, at - sjis);
  } else {
    iconv(handle(cp932_), nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    out += kGeta;
  }
}

std::string convertToSjis(std::string_view bytes, FileEncoding from, TextUse use) {
  std::string out;
  out.reserve(bytes.size());
  SjisConverter converter(from, use);
  converter.convert(bytes, out);
  converter.finish(out);
  return out;
}

std::optional<std::string> toSjis(std::string_view bytes, TextUse use) {
  const FileEncoding encoding = detectEncoding(bytes);
  if (!readable(encoding)) return std::nullopt;
  return convertToSjis(bytes, encoding, use);
}

}  // namespace tambril::text
