#include <gtest/gtest.h>

#include "text/kana.h"
#include "text/sjis.h"

namespace tambril::text {
namespace {

TEST(Sjis, RoundTripsJapaneseAndHalfWidthKana) {
  const std::string s = sjis("ｲﾛﾊ 実行");
  EXPECT_EQ(s, std::string("\xB2\xDB\xCA \x8E\xC0\x8D\x73"));
  EXPECT_EQ(utf8(s), "ｲﾛﾊ 実行");
}

TEST(Sjis, UsesTheWindowsCodePage) {
  // CP932 maps 0x5C to a backslash and has the wave dash of Windows text.
  EXPECT_EQ(utf8("\\"), "\\");
  EXPECT_TRUE(utf8ToSjis("～").has_value());
  EXPECT_TRUE(utf8ToSjis("①").has_value());
}

TEST(Sjis, StrictConversionsRefuseBadInput) {
  EXPECT_FALSE(sjisToUtf8("\x81").has_value());      // a lead byte alone
  EXPECT_FALSE(utf8ToSjis("\xE3\x81").has_value());  // a truncated sequence
  EXPECT_FALSE(utf8ToSjis("😀").has_value());        // no Shift-JIS form
  EXPECT_EQ(utf8("\x81"), "?");
}

TEST(Sjis, Utf8Validation) {
  EXPECT_TRUE(isValidUtf8("abc ひらがな"));
  EXPECT_FALSE(isValidUtf8("\xB2\xDB"));
  EXPECT_FALSE(isValidUtf8("\xC0\xAF"));  // overlong
}

TEST(Kana, FullWidthFormsForTheDisplay) {
  EXPECT_EQ(utf8(fullWidthForm(0xB1)), "ア");
  EXPECT_EQ(utf8(fullWidthForm('A')), "Ａ");
  EXPECT_EQ(utf8(fullWidthForm('?')), "？");
  EXPECT_EQ(utf8(fullWidthForm(0xDE)), "゛");
  EXPECT_EQ(utf8(displayForm(0xA8, false)), "ヰ");
  EXPECT_EQ(utf8(displayForm(0xAA, true)), "ヱ");
  EXPECT_EQ(displayForm(' ', true), " ");
  EXPECT_EQ(displayForm('A', false), "A");
}

TEST(Kana, HalfWidthBytesOfTypedCharacters) {
  const std::pair<char32_t, const char*> cases[] = {
      {U'a', "a"},         {U'ｱ', "\xB1"},      {U'ア', "\xB1"},     {U'あ', "\xB1"},
      {U'ガ', "\xB6\xDE"}, {U'が', "\xB6\xDE"}, {U'パ', "\xCA\xDF"}, {U'ヴ', "\xB3\xDE"},
      {U'ヰ', "\xA8"},     {U'ゑ', "\xAA"},     {U'ー', "\xB0"},     {U'、', "\xA4"},
      {U'Ａ', "A"},        {U'　', " "},
  };
  for (auto [c, want] : cases) {
    auto got = halfWidthBytes(c);
    ASSERT_TRUE(got.has_value()) << static_cast<uint32_t>(c);
    EXPECT_EQ(*got, want) << static_cast<uint32_t>(c);
  }
  EXPECT_FALSE(halfWidthBytes(U'漢').has_value());
}

// An input method's small kana are full size in Wabun; only the old kana give ｨ and ｪ.
TEST(Kana, CommittedSmallKanaAreFullSize) {
  const std::pair<char32_t, const char*> cases[] = {
      {U'ょ', "ﾖ"}, {U'ョ', "ﾖ"}, {U'ｮ', "ﾖ"}, {U'っ', "ﾂ"}, {U'ッ', "ﾂ"}, {U'ｯ', "ﾂ"},
      {U'ぃ', "ｲ"}, {U'ィ', "ｲ"}, {U'ｨ', "ｲ"}, {U'ぇ', "ｴ"}, {U'ｪ', "ｴ"}, {U'ぁ', "ｱ"},
      {U'ぅ', "ｳ"}, {U'ぉ', "ｵ"}, {U'ゃ', "ﾔ"}, {U'ゅ', "ﾕ"}, {U'ゎ', "ﾜ"}, {U'ヮ', "ﾜ"},
      {U'ヵ', "ｶ"}, {U'ゖ', "ｹ"}, {U'ゐ', "ｨ"}, {U'ヰ', "ｨ"}, {U'ゑ', "ｪ"}, {U'ヱ', "ｪ"},
      {U'が', "ｶﾞ"}, {U'ゔ', "ｳﾞ"}, {U'゛', "ﾞ"}, {U'゜', "ﾟ"}, {U'ー', "ｰ"}, {U'Ａ', "A"},
  };
  for (auto [c, want] : cases) EXPECT_EQ(utf8(committedKanaBytes(c).value_or("none")), want) << uint32_t(c);
  EXPECT_FALSE(committedKanaBytes(U'感').has_value());
}

TEST(Kana, JoinedTextShowsFullWidthKanaWithTheMarksJoined) {
  const std::pair<const char*, const char*> cases[] = {
      {"ｶﾞ", "ガ"}, {"ﾊﾟﾋﾟ", "パピ"}, {"ｳﾞ", "ヴ"}, {"ｨｪ", "ヰヱ"}, {"ｲﾛﾊ", "イロハ"},
      // a mark that joins nothing stays a mark of its own, full width
      {"ﾞ", "゛"}, {"ｱﾞ", "ア゛"}, {"ｶﾟ", "カ゜"}, {"ﾞﾞ", "゛゛"}, {"ｶﾞﾞ", "ガ゛"},
      {"ｰ､｣｢｡", "ー、」「。"},
      // Latin letters, digits and double-byte characters as they are
      {"AB 12?", "AB 12?"}, {"漢ｶ", "漢カ"}, {"", ""},
  };
  for (auto [in, want] : cases) EXPECT_EQ(joinedKanaText(sjis(in)), want) << in;
}

}  // namespace
}  // namespace tambril::text
