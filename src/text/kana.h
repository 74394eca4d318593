#pragma once
// Half-width and full-width forms of the characters the code tables sound.

#include <optional>
#include <string>

namespace tambril::text {

// The form shown in the big display in Japanese code: half-width katakana and ASCII become
// their full-width forms (Shift-JIS, two bytes); other bytes are returned unchanged.
std::string fullWidthForm(unsigned char sjisByte);

// The small ｨ and ｪ stand for the old kana ヰ and ヱ; this gives the display form of any byte
// (ヰ/ヱ for those two, the byte itself otherwise).
std::string displayForm(unsigned char sjisByte, bool japanese);

// The one-byte characters a Unicode character is typed or written as: ASCII as itself,
// half-width katakana as its byte, hiragana, full-width katakana and full-width ASCII as their
// half-width bytes (a voiced kana as the kana and its mark, ヰ/ヱ as ｨ/ｪ). nullopt when the
// character has no half-width form.
std::optional<std::string> halfWidthBytes(char32_t c);

}  // namespace tambril::text
