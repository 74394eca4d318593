#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "morse/code_table.h"
#include "morse/koch.h"
#include "morse/language.h"
#include "text/sjis.h"

namespace tambril::morse {
namespace {

TEST(KochOrder, EveryCharacterOnceAndEachHasACode) {
  EXPECT_EQ(kochOrder(kEuropean), "KMRSUAPTLOWI.NJEF0Y,VG5/Q9ZH38B?427C1D6X");
  // The comprehensive course's order without the small ｭ and ｮ, which have no code.
  EXPECT_EQ(kochOrder(kJapanese),
            text::sjis("ﾑﾆﾙﾎﾘﾜｸﾃｺ5ﾒｼﾐﾝﾋｰﾌﾕﾈ4ﾛｱ8ｵｻﾉﾞ7ｴﾓﾇﾟｹﾁ､ﾄ2ｳｲﾊｦｽ1ﾗｾｶ9ｷｿ｣ﾀｨﾂ0ﾔﾏﾅ3ｪﾖﾍ6ﾚ?"));
  for (Language language : {kEuropean, kJapanese}) {
    const std::string_view order = kochOrder(language);
    EXPECT_EQ(std::set<char>(order.begin(), order.end()).size(), order.size()) << language;
    for (char c : order) EXPECT_FALSE(elementsOf(std::string(1, c), language).empty()) << language << " " << int(c);
  }
}

TEST(KochGroups, GroupsOfTheLearnedCharactersOnly) {
  Random random(7);
  const std::string text = kochGroups({"KM", "", ""}, kKochGroups, kKochGroupLength, random);
  ASSERT_EQ(text.size(), 20u * 5 + 19);
  std::set<char> seen;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i % 6 == 5) {
      EXPECT_EQ(text[i], ' ') << i;
    } else {
      EXPECT_TRUE(text[i] == 'K' || text[i] == 'M') << i;
      seen.insert(text[i]);
    }
  }
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(kochGroups({"", "", ""}, 3, 5, random), "");
}

TEST(KochOrder, ProsignsEndTheInternationalOrderOnlyWhenAskedFor) {
  EXPECT_EQ(kochOrder(kEuropean, true), std::string(kochOrder(kEuropean)) + "=+($");
  EXPECT_EQ(kochOrder(kJapanese, true), kochOrder(kJapanese));
  for (char c : std::string_view("=+($")) EXPECT_FALSE(elementsOf(std::string(1, c), kEuropean).empty()) << c;
}

// The new character takes at least a quarter of every session, whatever the draws: always
// missed, it keeps the session under 90 %. Weak characters come about twice as often as the rest.
TEST(KochGroups, TheNewCharacterFillsAQuarterAndWeakOnesComeTwiceAsOften) {
  const std::string learned(kochOrder(kEuropean));
  int weakCount = 0, plainCount = 0;
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    Random random(seed);
    const std::string text = kochGroups({learned, "X", "KM"}, kKochGroups, kKochGroupLength, random);
    const auto count = [&](char c) { return static_cast<int>(std::count(text.begin(), text.end(), c)); };
    ASSERT_GE(count('X'), 25) << seed;
    EXPECT_LT(100 - count('X'), kKochPassPercent) << seed;
    weakCount += count('K') + count('M');
    plainCount += count('R') + count('S');
  }
  EXPECT_GT(weakCount, plainCount * 3 / 2);
  EXPECT_LT(weakCount, plainCount * 5 / 2);
  // When every learned character is new, all are drawn alike.
  Random random(3);
  const std::string both = kochGroups({"KM", "KM", ""}, kKochGroups, kKochGroupLength, random);
  EXPECT_GT(std::count(both.begin(), both.end(), 'K'), 20);
  EXPECT_GT(std::count(both.begin(), both.end(), 'M'), 20);
}

TEST(KochGroups, RandomGroupLengthsRunFromTwoToSeven) {
  Random random(11);
  const std::string text = kochGroups({"KMR", "", ""}, 200, kKochRandomGroupLength, random);
  std::set<size_t> lengths;
  size_t start = 0;
  for (size_t blank = text.find(' '); ; blank = text.find(' ', start)) {
    lengths.insert((blank == std::string::npos ? text.size() : blank) - start);
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
  EXPECT_EQ(lengths, (std::set<size_t>{2, 3, 4, 5, 6, 7}));
}

TEST(KochGroupsForMinutes, FillsTheMinutesAtThePracticeSpeed) {
  // 20 WPM is 120 characters a minute with the blanks: five minutes of groups of five are 100 groups.
  EXPECT_EQ(kochGroupsForMinutes(5, 20, 5), 100);
  EXPECT_EQ(kochGroupsForMinutes(1, 12, kKochRandomGroupLength), 13);  // 72 / 5.5
  EXPECT_EQ(kochGroupsForMinutes(1, 0.1, 5), 1);
}

}  // namespace
}  // namespace tambril::morse
