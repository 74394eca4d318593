#include <gtest/gtest.h>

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
  for (int language : {kEuropean, kJapanese}) {
    const std::string_view order = kochOrder(language);
    EXPECT_EQ(std::set<char>(order.begin(), order.end()).size(), order.size()) << language;
    for (char c : order) EXPECT_FALSE(elementsOf(std::string(1, c), language).empty()) << language << " " << int(c);
  }
}

TEST(KochGroups, GroupsOfTheLearnedCharactersOnly) {
  Random random(7);
  const std::string text = kochGroups("KM", kKochGroups, kKochGroupLength, random);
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
  EXPECT_EQ(kochGroups("", 3, 5, random), "");
}

}  // namespace
}  // namespace tambril::morse
