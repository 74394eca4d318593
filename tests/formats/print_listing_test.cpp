// The printed listing of the sentence table, line by line.
#include "formats/print_listing.h"

#include <gtest/gtest.h>

#include "text/sjis.h"

namespace tambril::testing {
namespace {

std::string sj(std::string_view utf8) { return text::sjis(utf8); }

std::string bytes(size_t n, char c = 'A') { return std::string(n, c); }

// A first line holds 74 bytes of text and a continuation 75. Entry 2 has 150 bytes, so it takes
// three lines: 74, 75 and 1. A two-byte character is moved whole to the next line.
TEST(PrintListingTest, EntriesBreakAfter74BytesThenEvery75WithThreeBlanks) {
  std::array<std::string, kSentenceTableSize> table{};
  // Exactly 74 bytes: the full line must not be followed by an empty continuation.
  table[0] = bytes(74);
  table[1] = bytes(75, 'B');
  table[2] = bytes(74 + 75 + 1, 'C');
  table[3] = bytes(73) + sj("漢字");  // the first character would straddle the break
  table[4] = bytes(72) + sj("漢字");  // both fit: 72 + 2 = 74
  table[150] = sj("ｺﾝﾆﾁﾊ");
  const DateTime at{2005, 1, 2, 3, 4, 5};

  const std::vector<std::string> expected{
      "DADORA.DAT 05/01/02 03:04:05",
      "",
      " 0:" + bytes(74),
      " 1:" + bytes(74, 'B'),
      "   B",
      " 2:" + bytes(74, 'C'),
      "   " + bytes(75, 'C'),
      "   C",
      " 3:" + bytes(73),
      "   " + sj("漢字"),
      " 4:" + bytes(72) + sj("漢"),
      "   " + sj("字"),
      "",  // before entry 99, which is empty
      " 150:" + sj("ｺﾝﾆﾁﾊ"),
  };
  EXPECT_EQ(printListing(table, at), expected);
}

// Entries 98 to 100 show the empty line directly before 99, not after it. The year keeps its last
// two digits, 2026 as 26, and 9 seconds print as 09.
TEST(PrintListingTest, TheEmptyLineStandsBeforeAFilledEntry99AndTheHeaderPadsWithZeros) {
  std::array<std::string, kSentenceTableSize> table{};
  table[98] = "X";
  table[99] = "Y";
  table[100] = "Z";
  const std::vector<std::string> expected{"DADORA.DAT 26/12/31 23:59:09", "", " 98:X", "", " 99:Y", " 100:Z"};
  EXPECT_EQ(printListing(table, {2026, 12, 31, 23, 59, 9}), expected);
}

}  // namespace
}  // namespace tambril::testing
