#pragma once
// Shift-JIS (Windows code page 932) byte strings and their conversion to and from UTF-8.
// All practice text is Shift-JIS; UTF-8 appears only at the edges (window, files, command line).

#include <optional>
#include <string>
#include <string_view>

namespace tambril::text {

// Strict conversions: nullopt when the input is not valid in the source encoding
// or holds a character the target cannot represent.
std::optional<std::string> utf8ToSjis(std::string_view utf8);
std::optional<std::string> sjisToUtf8(std::string_view sjis);

// For literals of our own and for display: a character that cannot be converted becomes "?".
std::string sjis(std::string_view utf8);
std::string utf8(std::string_view sjis);

// True for the first byte of a double-byte Shift-JIS character.
constexpr bool isSjisLeadByte(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The code point starting at `i` of valid UTF-8; `i` moves past it.
char32_t nextCodePoint(std::string_view utf8, size_t& i);

// True when every byte is 7-bit ASCII.
bool isAscii(std::string_view bytes);

// True when the text is well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);

}  // namespace tambril::text
