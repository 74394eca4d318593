#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "edit_distance.h"
#include "text/copy_alignment.h"
#include "text/sjis.h"

namespace tambril::text {
namespace {

using testing::editDistance;

// The alignment in one line: a right character as itself, [sent/typed] wrong, [sent-] missed,
// [+typed] extra, [sent~typed] swapped (UTF-8).
std::string marks(const CopyCheck& check) {
  std::string out;
  for (const AlignedCharacter& p : check.places) {
    switch (p.verdict) {
      case CopyVerdict::Right: out += utf8(p.sent); break;
      case CopyVerdict::Wrong: out += "[" + utf8(p.sent) + "/" + utf8(p.typed) + "]"; break;
      case CopyVerdict::Missed: out += "[" + utf8(p.sent) + "-]"; break;
      case CopyVerdict::Extra: out += "[+" + utf8(p.typed) + "]"; break;
      case CopyVerdict::Swapped: out += "[" + utf8(p.sent) + "~" + utf8(p.typed) + "]"; break;
    }
  }
  return out;
}

struct Case {
  const char* sent;  // UTF-8, converted to Shift-JIS as the trainer holds it
  const char* copy;
  const char* marks;
  int right, wrong, missed, extra, swapped, percent;
};

class CopyAlignment : public ::testing::TestWithParam<Case> {};

TEST_P(CopyAlignment, JudgesEachCharacter) {
  const Case& k = GetParam();
  const CopyCheck check = alignCopy(sjis(k.sent), sjis(k.copy));
  EXPECT_EQ(marks(check), k.marks);
  EXPECT_EQ(check.right, k.right);
  EXPECT_EQ(check.wrong, k.wrong);
  EXPECT_EQ(check.missed, k.missed);
  EXPECT_EQ(check.extra, k.extra);
  EXPECT_EQ(check.swapped, k.swapped);
  EXPECT_EQ(check.percent(), k.percent);
  // Never more edits than the smallest edit.
  EXPECT_EQ(check.edits(), editDistance(sjis(k.sent), sjis(k.copy)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CopyAlignment,
    ::testing::Values(
        Case{"KMRSU AKMPT", "KMRSU AKMPT", "KMRSU AKMPT", 10, 0, 0, 0, 0, 100},
        // A character missed in the middle leaves the rest of the copy right.
        Case{"KMRSU AKMPT", "KMSU AKMPT", "KM[R-]SU AKMPT", 9, 0, 1, 0, 0, 90},
        Case{"KMRSU AKMPT", "KMRRSU AKMPT", "KMR[+R]SU AKMPT", 10, 0, 0, 1, 0, 91},
        Case{"KMRSU", "KMXSU", "KM[R/X]SU", 4, 1, 0, 0, 0, 80},
        // The International code is judged without regard to case.
        Case{"CQ DE JA1", "cq de ja1", "CQ DE JA1", 7, 0, 0, 0, 0, 100},
        // Blanks guide the alignment but are not judged: runs of blanks, line breaks and blanks
        // left out or added at either end change nothing.
        Case{"KMRSU AKMPT", "  KMRSU\r\n\r\n   AKMPT \n", "KMRSU AKMPT", 10, 0, 0, 0, 0, 100},
        Case{"KMRSU AKMPT", "KMRSUAKMPT", "KMRSU[ -]AKMPT", 10, 0, 0, 0, 0, 100},
        // A blank in the wrong place costs no character: one substitution, not a miss and an extra.
        Case{"EEEEE TTTTT", "EEEE TTTTTT", "EEEE[+ ][E/T][ -]TTTTT", 9, 1, 0, 0, 0, 90},
        Case{"AB CD", "ABC D", "AB[ -]C[+ ]D", 4, 0, 0, 0, 0, 100},
        // A whole group missed: the next group is still found.
        Case{"ABCDE FGHIJ KLMNO", "ABCDE KLMNO", "ABCDE [F-][G-][H-][I-][J-][ -]KLMNO", 10, 0, 5, 0, 0, 67},
        // Two neighbours swapped are one edit; across a blank they are two substitutions.
        Case{"KMRSU", "KMSRU", "KM[R~S][S~R]U", 3, 0, 0, 0, 1, 80},
        Case{"ABCDE", "BADCE", "[A~B][B~A][C~D][D~C]E", 1, 0, 0, 0, 2, 60},
        Case{"AB CD", "AC BD", "A[B/C] [C/B]D", 2, 2, 0, 0, 0, 50},
        // A copy that starts with junk: the junk is extra, the copy after it right.
        Case{"KMRSU", "XXXXXXXXXXXXKMRSU", "[+X][+X][+X][+X][+X][+X][+X][+X][+X][+X][+X][+X]KMRSU", 5, 0, 0, 12, 0, 29},
        Case{"KM KM", "XX XX KM KM", "[+X][+X][+ ][+X][+X][+ ]KM KM", 4, 0, 0, 4, 0, 50},
        // Wabun: a voiced kana is sent as the kana and its mark; the mark left out is one miss.
        Case{"ｶﾞｷﾞ ﾊﾟ", "ｶﾞｷ ﾊﾟ", "ｶﾞｷ[ﾞ-] ﾊﾟ", 5, 0, 1, 0, 0, 83},
        Case{"ｲﾛﾊﾆﾎ", "ｲﾛﾊﾆ", "ｲﾛﾊﾆ[ﾎ-]", 4, 0, 1, 0, 0, 80},
        Case{"ｲﾛﾊﾆﾎ", "ｲﾊﾛﾆﾎ", "ｲ[ﾛ~ﾊ][ﾊ~ﾛ]ﾆﾎ", 3, 0, 0, 0, 1, 80},
        // A double-byte character of a sentence file is one character.
        Case{"ｱ漢ｲ", "ｱ字ｲ", "ｱ[漢/字]ｲ", 2, 1, 0, 0, 0, 67},
        Case{"ABC", "", "[A-][B-][C-]", 0, 0, 3, 0, 0, 0},
        Case{"", "XY", "[+X][+Y]", 0, 0, 0, 2, 0, 0},
        Case{"", "", "", 0, 0, 0, 0, 0, 0}));

TEST(CopyAlignmentRule, AHugeCopyIsAlignedAsFarAsTheTextGoesAndTheRestIsExtra) {
  // A megabyte pasted after the copy of a text long enough to be aligned in parts: a full table
  // would take hundreds of megabytes, and minutes in a sanitizer build.
  const std::string sent(200, 'K');
  const CopyCheck check = alignCopy(sent, sent + std::string(1'000'000, 'X'));
  EXPECT_EQ(check.right, 200);
  EXPECT_EQ(check.extra, 1'000'000);
  ASSERT_EQ(check.places.size(), 1'000'200u);
  EXPECT_EQ(check.places[199], (AlignedCharacter{CopyVerdict::Right, "K", "K"}));
  EXPECT_EQ(alignCopy(std::string(5000, 'E'), "").missed, 5000);
  // Junk of up to ten times the text before the copy: the copy is still found.
  const CopyCheck late = alignCopy("ABC", std::string(120, 'X') + "ABC");
  EXPECT_EQ(late.extra, 120);
  EXPECT_EQ(late.right, 3);
}

TEST(CopyAlignmentRule, ALongTextIsAlignedInPartsAndStillTakesTheSmallestEdit) {
  // Long enough to be split at middle rows; the edits fall on and around the splits too.
  uint32_t draw = 7;
  auto next = [&](uint32_t n) { return (draw = draw * 1103515245u + 12345u) / 65536u % n; };
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    std::string sent;
    for (int i = 0; i < 700; ++i) sent += i % 6 == 5 ? ' ' : static_cast<char>('A' + next(4));
    std::string copy = sent;
    for (int e = 0; e < 40; ++e) {
      const size_t at = next(static_cast<uint32_t>(copy.size() - 1));
      switch (next(4)) {
        case 0: copy[at] = static_cast<char>('A' + next(5)); break;
        case 1: copy.erase(at, 1); break;
        case 2: copy.insert(at, 1, static_cast<char>('A' + next(5))); break;
        case 3: std::swap(copy[at], copy[at + 1]); break;
      }
    }
    const CopyCheck check = alignCopy(sent, copy);
    EXPECT_EQ(check.edits(), editDistance(sent, copy));
    // Every character of both texts is in the alignment once, in order.
    std::string sentBack, copyBack;
    for (const AlignedCharacter& p : check.places) sentBack += p.sent, copyBack += p.typed;
    auto squeeze = [](std::string t) {
      std::erase(t, ' ');
      return t;
    };
    EXPECT_EQ(squeeze(sentBack), squeeze(sent));
    EXPECT_EQ(squeeze(copyBack), squeeze(copy));
  }
}

TEST(CopyAlignmentRule, ReachesAPercentageExactly) {
  // 89 of 100 right rounds to 89 and misses 90; 90 of 100 reaches it; 8 of 9 (88.9) does not.
  const std::string sent(100, 'E');
  EXPECT_FALSE(alignCopy(sent, std::string(89, 'E') + std::string(11, 'T')).reaches(90));
  EXPECT_TRUE(alignCopy(sent, std::string(90, 'E') + std::string(10, 'T')).reaches(90));
  EXPECT_FALSE(alignCopy("EEEEEEEEE", "EEEEEEEET").reaches(90));
  EXPECT_FALSE(alignCopy("", "").reaches(0));
}

}  // namespace
}  // namespace tambril::text
