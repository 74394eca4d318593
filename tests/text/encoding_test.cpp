// Telling the encoding of a text file and turning it into the Shift-JIS the trainer holds.
#include <gtest/gtest.h>

#include "text/encoding_detector.h"
#include "text/sjis.h"
#include "text/to_sjis.h"

namespace tambril::text {
namespace {

using namespace std::string_literals;

// Rows that build their expected text with this check agreement with sjis(), while rows written in
// hex escapes pin the bytes themselves.
std::string sj(std::string_view utf8) { return sjis(utf8); }

// UTF-16 of ASCII and BMP text, in either byte order.
std::string utf16(std::u16string_view text, bool bigEndian) {
  std::string out;
  for (char16_t c : text) {
    // For u'A', which is 0x0041, lo is 0x41 and hi is 0x00, so little-endian gives 41 00 and
    // big-endian 00 41. No byte-order mark is added, so the detector has to tell these texts by
    // their bytes alone.
    const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  }
  return out;
}

struct Decoded {
  const char* what;
  // A std::string, not a const char*, because some rows hold NUL bytes: the s suffix keeps the
  // literal's full length, where a plain literal would end at its first NUL.
  std::string bytes;
  FileEncoding encoding;
  // A refusal and an empty result are different answers: the empty file expects "", not nullopt.
  std::optional<std::string> sounded;  // what a sentence file gives the table; nullopt: refused
};

// Shift-JIS wins a tie. The bytes C8 BA are valid in both encodings and are expected to stay
// half-width kana, but the same bytes after a UTF-8 byte-order mark are one Latin-1 letter, which
// becomes 〓. C3 81 goes the other way without a mark, because 0x81 is a lead byte with no trail
// and so the text cannot be Shift-JIS.
TEST(FileEncodingTest, ShiftJisUnlessClearlyUtf8) {
  const Decoded cases[] = {
      {"ASCII", "CQ DE JA1ZZZ\r\n", FileEncoding::ShiftJis, "CQ DE JA1ZZZ\r\n"},
      {"empty", "", FileEncoding::ShiftJis, ""},
      // Half-width kana that are valid UTF-8 by accident (Latin-1, Cyrillic letters).
      {"Shift-JIS ﾈｺ ﾉｺ ﾏｴ", "\xC8\xBA \xC9\xBA \xCF\xB4", FileEncoding::ShiftJis, "\xC8\xBA \xC9\xBA \xCF\xB4"},
      {"Shift-JIS ﾊｲ lines", sj("ﾊｲ\r\nCQ ﾈｺ\r\n"), FileEncoding::ShiftJis, sj("ﾊｲ\r\nCQ ﾈｺ\r\n")},
      {"Shift-JIS ﾒｼ", sj("ﾒｼ"), FileEncoding::ShiftJis, sj("ﾒｼ")},
      {"Shift-JIS kana, not UTF-8", sj("ｺﾝﾆﾁﾊ\r\nﾃﾞﾝﾜ"), FileEncoding::ShiftJis, sj("ｺﾝﾆﾁﾊ\r\nﾃﾞﾝﾜ")},
      {"Shift-JIS kanji", sj("漢字の文\r\n"), FileEncoding::ShiftJis, sj("漢字の文\r\n")},
      {"Shift-JIS with bytes CP932 leaves unassigned", "\xA0X\r\n\x80\xFD", FileEncoding::ShiftJis,
       "\xA0X\r\n\x80\xFD"},
      {"UTF-8 Latin-1 alone is no sign", "caf\xC3\xA9", FileEncoding::ShiftJis, "caf\xC3\xA9"},
      {"UTF-8 hiragana, voiced as kana and mark", "でんわ ばんごう\r\n", FileEncoding::Utf8, sj("ﾃﾞﾝﾜ ﾊﾞﾝｺﾞｳ\r\n")},
      {"UTF-8 half-width kana", "ﾈｺ ﾉｺ", FileEncoding::Utf8, sj("ﾈｺ ﾉｺ")},
      {"UTF-8 full-width katakana and signs", "モールス、「ヰ」。", FileEncoding::Utf8, sj("ﾓｰﾙｽ､｢ｨ｣｡")},
      {"UTF-8 decomposed voiced mark", "カ\u3099", FileEncoding::Utf8, sj("ｶﾞ")},
      {"UTF-8 full-width ASCII and ideographic space", "ＣＱ　ＤＥ　１２３", FileEncoding::Utf8, "CQ DE 123"},
      {"UTF-8 kanji through CP932, Latin-1 beside kana", "@ 私の文 é\nＡ", FileEncoding::Utf8,
       sj("@ 私ﾉ文 〓\nA")},
      {"UTF-8 without a CP932 form becomes 〓", "A\U0001F600B", FileEncoding::Utf8, sj("A〓B")},
      {"UTF-8 valid only as UTF-8", "\xC3\x81", FileEncoding::Utf8, sj("〓")},
      {"UTF-8 byte-order mark dropped", "\xEF\xBB\xBFHELLO\r\n", FileEncoding::Utf8, "HELLO\r\n"},
      {"UTF-8 byte-order mark, Latin-1 after it", "\xEF\xBB\xBF\xC8\xBA", FileEncoding::Utf8, sj("〓")},
  };
  for (const Decoded& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(detectEncoding(c.bytes), c.encoding);
    EXPECT_EQ(toSjis(c.bytes, TextUse::Sounded), c.sounded);
  }
}

// The refused rows fall into kinds that detectEncoding tells apart (Binary, Unknown, Mixed, Utf16,
// Utf32), yet toSjis answers nullopt for each of them.
TEST(FileEncodingTest, StrayControlBytesStayButWhatIsNoTextIsRefused) {
  std::string noise;  // control bytes all through, as in compressed data
  // As 37 is odd, i * 37 % 32 passes through all 32 values in every 32 steps (0, 5, 10, ...), so
  // each comes 8 times in the 256 bytes. Tab, value 9, is replaced by 'x', which leaves 248
  // control bytes, NUL, CR and LF among them.
  for (int i = 0; i < 256; ++i) noise += static_cast<char>((i * 37) % 32 == 9 ? 'x' : (i * 37) % 32);
  // The row of one control byte in 16 has 300 letters and 20 control bytes, 20 of 320, and must
  // still pass as text. A stricter limit in the detector breaks it.
  const Decoded cases[] = {
      {"form feed", "PAGE ONE\f\r\nPAGE TWO\r\n", FileEncoding::ShiftJis, "PAGE ONE\f\r\nPAGE TWO\r\n"},
      {"escape byte", "ABC\x1b[0m", FileEncoding::ShiftJis, "ABC\x1b[0m"},
      {"DEL byte", "ABC\x7f", FileEncoding::ShiftJis, "ABC\x7f"},
      {"NUL, Tab and Ctrl-Z", "A\0BC\0\tD\x1A"s, FileEncoding::ShiftJis, "A\0BC\0\tD\x1A"s},
      {"NUL padding at the end", "ABC\r\n" + std::string(600, '\0'), FileEncoding::ShiftJis,
       "ABC\r\n" + std::string(600, '\0')},
      {"one control byte in 16 of a long text", std::string(15 * 20, 'A') + std::string(20, '\x01'),
       FileEncoding::ShiftJis, std::string(15 * 20, 'A') + std::string(20, '\x01')},
      {"picture header", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0"s, FileEncoding::Binary,
       std::nullopt},
      {"control bytes all through", noise, FileEncoding::Binary, std::nullopt},
      {"lead byte without trail, not UTF-8", "\x81\r\n", FileEncoding::Unknown, std::nullopt},
      {"lead byte at the end", sj("ｱ") + "\x9F", FileEncoding::Unknown, std::nullopt},
      {"UTF-8 and Shift-JIS lines", "ねこ\r\n" + sj("ﾃﾞﾝﾜ\r\n"), FileEncoding::Mixed, std::nullopt},
      {"UTF-8 and Shift-JIS lines, valid Shift-JIS as a whole", "アイウ\r\n" + sj("ﾃﾞﾝﾜ\r\n"), FileEncoding::Mixed,
       std::nullopt},
      {"UTF-8 byte-order mark, then Shift-JIS", "\xEF\xBB\xBF" + sj("ﾃﾞﾝﾜ"), FileEncoding::Mixed, std::nullopt},
      {"UTF-16 little-endian mark", "\xFF\xFE" "A\0"s, FileEncoding::Utf16, std::nullopt},
      {"UTF-16 big-endian mark", "\xFE\xFF\0A"s, FileEncoding::Utf16, std::nullopt},
      {"UTF-32 little-endian mark", "\xFF\xFE\0\0A\0\0\0"s, FileEncoding::Utf32, std::nullopt},
      {"UTF-32 big-endian mark", "\0\0\xFE\xFF\0\0\0A"s, FileEncoding::Utf32, std::nullopt},
      {"UTF-16 little-endian, no mark", utf16(u"CQ DE JA1\r\n73\r\n", false), FileEncoding::Utf16, std::nullopt},
      {"UTF-16 big-endian, no mark", utf16(u"CQ DE JA1\r\n73\r\n", true), FileEncoding::Utf16, std::nullopt},
      {"UTF-16 Japanese, no mark", utf16(u"ｱｲｳ　一二三\r\n漢字かな\r\n", false), FileEncoding::Utf16, std::nullopt},
      {"UTF-16 Japanese big-endian, no mark", utf16(u"ｱｲｳ　一二三\r\n漢字かな\r\n", true), FileEncoding::Utf16,
       std::nullopt},
  };
  for (const Decoded& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(detectEncoding(c.bytes), c.encoding);
    EXPECT_EQ(toSjis(c.bytes, TextUse::Sounded), c.sounded);
  }
}

// TextUse::Read leaves full-width Ａ and hiragana あ as they are, where TextUse::Sounded narrows
// them to A and half-width kana in the tables above.
TEST(FileEncodingTest, ADocumentKeepsTheWidthOfItsCharacters) {
  EXPECT_EQ(toSjis("■ 練習モード（ﾒﾆｭｰ）\nＡあ", TextUse::Read), sj("■ 練習モード（ﾒﾆｭｰ）\nＡあ"));
  EXPECT_EQ(toSjis(sj("説明\r\n"), TextUse::Read), sj("説明\r\n"));
  // The literal is in two parts because a hex escape takes in every hex digit after it: joined,
  // the A would become part of \xFE. The s suffix covers both parts, so the string has four bytes.
  EXPECT_EQ(toSjis("\xFF\xFE" "A\0"s, TextUse::Read), std::nullopt);
}

TEST(FileEncodingTest, PiecesOfAnySizeGiveWhatTheWholeGives) {
  const std::string bytes = "\xEF\xBB\xBF" "CQ でんわ\r\n漢字 ﾈｺ\U0001F600\r\nＡＢ";
  const std::string whole = *toSjis(bytes, TextUse::Sounded);
  // The kana and kanji take three bytes and U+1F600 four, so these sizes cut characters at
  // different places. Sizes 1 and 2 also cut the three-byte mark at the start, which must still be
  // recognised and dropped.
  for (size_t size : {1, 2, 3, 5}) {
    SCOPED_TRACE(size);
    // Detection and conversion are separate passes over the same pieces: the converter is given
    // its encoding when it is made and does not work it out itself.
    EncodingDetector detector;
    // substr shortens the last piece when fewer than size bytes are left, so no length check is
    // needed.
    for (size_t at = 0; at < bytes.size(); at += size) detector.feed(std::string_view(bytes).substr(at, size));
    EXPECT_EQ(detector.result(), FileEncoding::Utf8);
    SjisConverter converter(FileEncoding::Utf8, TextUse::Sounded);
    std::string pieces;
    // convert adds to the string it is given, so pieces grows over the calls. Overwriting it would
    // leave only the last piece's text.
    for (size_t at = 0; at < bytes.size(); at += size) converter.convert(std::string_view(bytes).substr(at, size), pieces);
    // finish must come after the last piece, since only then is it known that a character begun at
    // the end will not be completed.
    converter.finish(pieces);
    EXPECT_EQ(pieces, whole);
  }
  // A character cut off at the end.
  SjisConverter converter(FileEncoding::Utf8, TextUse::Sounded);
  std::string out;
  // E3 81 are the first two bytes of a three-byte character. The two together must give a single 〓
  // once finish is called, neither one for each byte nor nothing.
  converter.convert("A\xE3\x81", out);
  converter.finish(out);
  EXPECT_EQ(out, sj("A〓"));
}

}  // namespace
}  // namespace tambril::text
