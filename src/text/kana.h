#pragma once
// Half-width and full-width forms of the characters the code tables sound.

#include <optional>
#include <string>
#include <string_view>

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

// The one-byte characters a character an input method committed stands for in the Wabun code:
// as halfWidthBytes, but small kana full size, as Wabun writes them (ょ ﾖ, っ ﾂ, ぃ and ｨ ｲ), so
// that only ゐ/ゑ and ヰ/ヱ give ｨ/ｪ. A kana layout's small ィ/ェ are keys, not commits: they
// keep their half-width bytes through halfWidthBytes.
std::optional<std::string> committedKanaBytes(char32_t c);

// Half-width Shift-JIS kana shown as full-width katakana with the marks joined (ｶﾞ ガ, ﾊﾟ パ,
// ｳﾞ ヴ) and ｨ/ｪ as ヰ/ヱ, in UTF-8; every other character as it is. For the windows that list
// answers and characters, where a lone ﾞ reads poorly beside Latin letters.
std::string joinedKanaText(std::string_view sjis);

}  // namespace tambril::text
