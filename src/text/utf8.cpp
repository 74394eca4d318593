/*
 * Decodes UTF-8 one byte at a time and encodes single characters. push keeps the bits gathered so
 * far and the number of bytes still due, so a caller can pause between any two bytes; it sets
 * `character` only when it returns Char.
 */
#include "text/utf8.h"

namespace tambril::text {

Utf8Decoder::Step Utf8Decoder::push(unsigned char b, char32_t& character) {
  if (need_ > 0) {
    if ((b & 0xC0) != 0x80) {
      need_ = 0;
      return Step::Error;
    }
    code_ = (code_ << 6) | (b & 0x3F);
    if (--need_ > 0) return Step::More;
    // The right number of bytes is not enough: E0 80 80 adds up to 0, below 0x800, and F4 90 80 80
    // to 0x110000, past the last code point.
    if (code_ < least_ || code_ > 0x10FFFF || (code_ >= 0xD800 && code_ <= 0xDFFF)) return Step::Error;
    character = code_;
    return Step::Char;
  }
  if (b < 0x80) {
    character = b;
    return Step::Char;
  }
  // C0 and C1 could only start overlong forms of ASCII, so they fall through to Error.
  if (b >= 0xC2 && b <= 0xDF) {
    need_ = 1, code_ = b & 0x1F, least_ = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    need_ = 2, code_ = b & 0x0F, least_ = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    need_ = 3, code_ = b & 0x07, least_ = 0x10000;
  } else {
    return Step::Error;
  }
  return Step::More;
}

std::string encodeUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace tambril::text
