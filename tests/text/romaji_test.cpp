#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "text/kana.h"
#include "text/romaji.h"
#include "text/sjis.h"

namespace tambril::text::romaji_test {
namespace {

struct Case {
  const char* typed;  // UTF-8, converted to Shift-JIS as the keys arrive
  const char* kana;  // UTF-8 half-width
};

class Romaji : public ::testing::TestWithParam<Case> {};

TEST_P(Romaji, GivesTheKanaTheCodeSends) {
  EXPECT_EQ(utf8(romajiToKana(sjis(GetParam().typed))), GetParam().kana);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Romaji,
    ::testing::Values(Case{"ka", "ｶ"}, Case{"ga", "ｶﾞ"}, Case{"pa", "ﾊﾟ"}, Case{"KA", "ｶ"},
                      Case{"shi chi tsu fu ji", "ｼ ﾁ ﾂ ﾌ ｼﾞ"}, Case{"nn", "ﾝ"}, Case{"kan", "ｶﾝ"},
                      // n before a consonant, not before a vowel or y
                      Case{"kanji", "ｶﾝｼﾞ"}, Case{"kana", "ｶﾅ"}, Case{"konya", "ｺﾆﾔ"}, Case{"nnya", "ﾝﾔ"},
                      // no small kana in the code: ﾂ and ﾔ ﾕ ﾖ full size
                      Case{"kitte", "ｷﾂﾃ"}, Case{"kyoto", "ｷﾖﾄ"}, Case{"jo", "ｼﾞﾖ"}, Case{"sha", "ｼﾔ"},
                      // the old orthography the code keeps
                      Case{"wi we wo", "ｨ ｪ ｦ"},
                      Case{"ra-men, ok.", "ﾗｰﾒﾝ､ ｵk｡"}, Case{"{ho]", "｢ﾎ｣"},
                      // the marks at the JIS kana keyboard's places, after a kana or alone
                      Case{"ha[", "ﾊﾟ"}, Case{"ka@", "ｶﾞ"}, Case{"@[", "ﾞﾟ"}, Case{"n@", "ﾝﾞ"},
                      // letters that start no kana come out as typed; kana and digits pass
                      Case{"q", "q"}, Case{"xk5", "xk5"}, Case{"n'", "ﾝ"}, Case{"'", "'"},
                      Case{"ｱi5", "ｱｲ5"}, Case{"", ""}));

// What the input method commits for the same keys, built by hand from what it shows.
struct MozcRow {
  std::string keys, commit, wabun, commitSends;
};

std::vector<MozcRow> mozcCommits() {
  std::ifstream in(std::filesystem::path(TAMBRIL_FIXTURES) / "romaji" / "mozc_commits.tsv");
  std::vector<MozcRow> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    MozcRow row;
    std::getline(fields, row.keys, '\t');
    std::getline(fields, row.commit, '\t');
    std::getline(fields, row.wabun, '\t');
    std::getline(fields, row.commitSends, '\t');
    if (row.commitSends.empty()) row.commitSends = row.wabun;
    rows.push_back(row);
  }
  return rows;
}

std::string commitBytes(std::string_view utf8Text) {
  std::string out;
  for (size_t i = 0; i < utf8Text.size();) out += committedKanaBytes(nextCodePoint(utf8Text, i)).value_or("");
  return out;
}

// Typed in romaji or through the input method, the same keys send the same Wabun, except where
// the fixture says the trainer keeps the old kana.
TEST(Romaji, AgreesWithTheInputMethodForTheSameKeys) {
  const std::vector<MozcRow> rows = mozcCommits();
  ASSERT_GT(rows.size(), 100u);
  for (const MozcRow& row : rows) {
    SCOPED_TRACE(row.keys);
    EXPECT_EQ(utf8(romajiToKana(row.keys)), row.wabun);
    EXPECT_EQ(utf8(commitBytes(row.commit)), row.commitSends);
  }
}

// Every spelling the composer knows ends with that spelling: nothing is left over or pending,
// so no Latin letter reaches the answer.
TEST(Romaji, LeavesNoLetterBehindAfterAnySpellingOfTheFixture) {
  for (const MozcRow& row : mozcCommits()) {
    RomajiComposer c;
    std::string out;
    for (char k : row.keys) out += c.feed(static_cast<unsigned char>(k));
    if (row.keys.back() != 'n') {
      EXPECT_EQ(c.pending(), "") << row.keys;
    }
    for (char b : out) EXPECT_GE(static_cast<unsigned char>(b), 0xA1) << row.keys;
  }
}

TEST(RomajiComposer, ShowsWhatIsPendingAndTakesItBack) {
  RomajiComposer c;
  EXPECT_EQ(c.feed('k'), "");
  EXPECT_EQ(c.pending(), "k");
  EXPECT_EQ(c.feed('y'), "");
  EXPECT_EQ(c.pending(), "ky");
  EXPECT_EQ(c.feed(8), "");  // Backspace
  EXPECT_EQ(c.pending(), "k");
  EXPECT_EQ(utf8(c.feed('o')), "ｺ");
  EXPECT_EQ(c.pending(), "");
  EXPECT_EQ(c.feed(8), "\x08");  // nothing pending: Backspace is a key like any other
  // A lone n is ended by the next key that is not a letter; Enter comes out after it.
  EXPECT_EQ(c.feed('n'), "");
  EXPECT_EQ(utf8(c.feed('\r')), "ﾝ\r");
}

TEST(RomajiComposer, KeepsDoubleByteCharactersWhole) {
  // 亜 is 0x88 0x9F and ア 0x83 0x41: the trail byte 0x41 is no "A".
  EXPECT_EQ(romajiToKana(sjis("ア亜ka")), sjis("ア亜ｶ"));
}

}  // namespace
}  // namespace tambril::text
