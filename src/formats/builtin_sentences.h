#pragma once
// The content of the sentence table that comes with the program: the letter sets from which
// random groups are drawn and ten practice sentences per language. UTF-8; the table holds them
// as Shift-JIS.

#include <array>
#include <string_view>

namespace tambril {

// Sentences of each language that come with the program; a pick may be told to skip them.
inline constexpr int kBuiltInSentenceCount = 10;

inline constexpr std::string_view kEuropeanLetterSet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Half-width kana in iroha order (ｨ and ｪ stand for the old ヰ and ヱ), then the signs.
inline constexpr std::string_view kJapaneseLetterSet =
    "ｲﾛﾊﾆﾎﾍﾄﾁﾘﾇﾙｦﾜｶﾖﾀﾚｿﾂﾈﾅﾗﾑｳｨﾉｵｸﾔﾏｹﾌｺｴﾃｱｻｷﾕﾒﾐｼｪﾋﾓｾｽﾝ､ﾞﾟｰ｢｣";

// Capitals and single blanks, on radio technique and operating practice.
extern const std::array<std::string_view, kBuiltInSentenceCount> kEuropeanSentences;
// Half-width katakana in the older orthography (full-size ﾖ, ﾕ, ﾂ), voiced marks as bytes of
// their own.
extern const std::array<std::string_view, kBuiltInSentenceCount> kJapaneseSentences;

}  // namespace tambril
