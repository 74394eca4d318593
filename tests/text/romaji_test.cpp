#include <gtest/gtest.h>

#include "text/romaji.h"
#include "text/sjis.h"

namespace tambril::text {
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
                      Case{"ra-men, ok.", "ﾗｰﾒﾝ､ ｵk｡"}, Case{"[ho]", "｢ﾎ｣"},
                      // letters that start no kana come out as typed; kana and digits pass
                      Case{"q", "q"}, Case{"xka", "xｶ"}, Case{"ｱi5", "ｱｲ5"}, Case{"", ""}));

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
