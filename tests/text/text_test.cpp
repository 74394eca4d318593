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

}  // namespace
}  // namespace tambril::text
