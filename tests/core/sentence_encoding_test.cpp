// Telling the encoding of a sentence file and turning it into the Shift-JIS the table holds.
#include "ui/sentence_encoding.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "text/sjis.h"

namespace tambril {
namespace {

using namespace std::string_literals;

// Literals in these tests are written in UTF-8; sj gives the same text in Shift-JIS, so one
// spelling can serve both as a file's bytes and as the expected table content.
std::string sj(std::string_view utf8) { return text::sjis(utf8); }

struct Decoded {
  const char* what;
  std::string bytes;
  FileEncoding encoding;
  std::optional<std::string> sentences;  // what the table gets; nullopt: refused
};

TEST(SentenceEncodingTest, FilesOfEitherEncodingBecomeTheBytesTheCodeTableSounds) {
  const Decoded cases[] = {
      {"ASCII", "CQ DE JA1ZZZ\r\n", FileEncoding::ShiftJis, "CQ DE JA1ZZZ\r\n"},
      {"Shift-JIS kana, byte for byte", sj("ｺﾝﾆﾁﾊ\r\nﾃﾞﾝﾜ"), FileEncoding::ShiftJis, sj("ｺﾝﾆﾁﾊ\r\nﾃﾞﾝﾜ")},
      {"Shift-JIS kanji", sj("漢字の文\r\n"), FileEncoding::ShiftJis, sj("漢字の文\r\n")},
      {"Shift-JIS with bytes CP932 leaves unassigned", "\xA0X\r\n\x80\xFD", FileEncoding::ShiftJis,
       "\xA0X\r\n\x80\xFD"},
      {"Shift-JIS keeps a lone LF", sj("ｱ\nｲ"), FileEncoding::ShiftJis, sj("ｱ\nｲ")},
      {"NUL, Tab and Ctrl-Z are text", "A\0B\tC\x1A"s, FileEncoding::ShiftJis, "A\0B\tC\x1A"s},
      {"UTF-8 hiragana, voiced as kana and mark", "でんわ ばんごう\r\n", FileEncoding::Utf8, sj("ﾃﾞﾝﾜ ﾊﾞﾝｺﾞｳ\r\n")},
      {"UTF-8 full-width katakana and signs", "モールス、「ヰ」。", FileEncoding::Utf8, sj("ﾓｰﾙｽ､｢ｨ｣｡")},
      {"UTF-8 decomposed voiced mark", "カ\u3099", FileEncoding::Utf8, sj("ｶﾞ")},
      {"UTF-8 full-width ASCII and ideographic space", "ＣＱ　ＤＥ　１２３", FileEncoding::Utf8, "CQ DE 123"},
      {"UTF-8 lone LF ends become CR, CR LF stays", "あ\nい\r\nう\n", FileEncoding::Utf8, sj("ｱ\rｲ\r\nｳ\r")},
      {"UTF-8 kanji through CP932", "@ 私の文\nＡ", FileEncoding::Utf8, sj("@ 私ﾉ文\rA")},
      {"UTF-8 without CP932 form", "A\U0001F600\u00E9B", FileEncoding::Utf8, "A??B"},
      {"UTF-8 byte-order mark dropped", "\xEF\xBB\xBFHELLO\r\n", FileEncoding::Utf8, "HELLO\r\n"},
      {"UTF-8 byte-order mark, then invalid", "\xEF\xBB\xBF\xB1", FileEncoding::NotText, std::nullopt},
      {"picture header", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01"s, FileEncoding::NotText, std::nullopt},
      {"escape byte", "ABC\x1b[0m", FileEncoding::NotText, std::nullopt},
      {"DEL byte", "ABC\x7f", FileEncoding::NotText, std::nullopt},
      {"lead byte without trail, not UTF-8", "\x81\r\n", FileEncoding::NotText, std::nullopt},
      {"lead byte at the end", sj("ｱ") + "\x9F", FileEncoding::NotText, std::nullopt},
      {"UTF-16 little-endian", "\xFF\xFE" "A\0"s, FileEncoding::Utf16, std::nullopt},
      {"UTF-16 big-endian", "\xFE\xFF\0A"s, FileEncoding::Utf16, std::nullopt},
      {"empty", "", FileEncoding::ShiftJis, ""},
  };
  for (const Decoded& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(detectEncoding(c.bytes), c.encoding);
    // An empty file gives an optional holding "", which differs from nullopt: it is accepted and
    // has no sentences.
    EXPECT_EQ(sentenceFileToSjis(c.bytes), c.sentences);
  }
}

TEST(SentenceEncodingTest, ADocumentKeepsTheWidthOfItsCharacters) {
  // Unlike sentenceFileToSjis, this keeps full-width characters and hiragana at two bytes instead
  // of folding them to half width; the lone LF still becomes CR.
  EXPECT_EQ(documentToSjis("■ 練習モード（ﾒﾆｭｰ）\nＡあ"), sj("■ 練習モード（ﾒﾆｭｰ）\rＡあ"));
  EXPECT_EQ(documentToSjis(sj("説明\r\n")), sj("説明\r\n"));
  EXPECT_EQ(documentToSjis("\x01\x02"), std::nullopt);
}

TEST(SentenceEncodingTest, ReadingGivesTheWholeFileOrNothing) {
  const std::filesystem::path fixture = std::filesystem::path(TAMBRIL_FIXTURES) / "files" / "picture.DAT";
  const std::optional<std::string> bytes = readFileBytes(fixture);
  ASSERT_TRUE(bytes);
  // A text-mode read on Windows would turn each CR LF into LF and come out shorter than the file.
  EXPECT_EQ(bytes->size(), std::filesystem::file_size(fixture));
  EXPECT_EQ(bytes->substr(0, 4), "\x89PNG");
  // A missing file gives nullopt, not an empty string, so it can be told from a file of no bytes.
  EXPECT_EQ(readFileBytes(fixture.parent_path() / "no such file.DAT"), std::nullopt);
  EXPECT_EQ(readFileBytes(fixture.parent_path()), std::nullopt);  // a directory
}

}  // namespace
}  // namespace tambril
