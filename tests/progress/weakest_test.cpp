// The drill's choice: a poor share outranks a lucky few, too few answers choose nothing.
#include <gtest/gtest.h>

#include "progress/weakest.h"

namespace tambril::progress {
namespace {

TEST(WilsonLowerBound, MatchesKnownValuesAndDistrustsFewAnswers) {
  const struct {
    int64_t right, total;
    double bound;
  } cases[] = {{0, 0, 0.0}, {0, 10, 0.0}, {10, 10, 0.722467}, {5, 10, 0.236593}, {90, 100, 0.825634},
               {1, 1, 0.206549}};
  for (const auto& c : cases) EXPECT_NEAR(wilsonLowerBound(c.right, c.total), c.bound, 1e-5) << c.right << "/" << c.total;
  // The same share, known better, is trusted more.
  EXPECT_LT(wilsonLowerBound(8, 10), wilsonLowerBound(80, 100));
}

TEST(WeakestCharacters, ChoosesTheLowestBoundsAmongCharactersWithEnoughAnswers) {
  const std::vector<CharacterAccuracy> rows = {
      {"A", 19, 20}, {"B", 7, 10}, {"C", 70, 100}, {"D", 0, 9},  // D: too few answers to judge
      {"E", 10, 10}, {"F", 7, 10}, {"G", 18, 20},
  };
  // B and F tie (7/10); C has the same share but is better known, so comes after them; G (18/20)
  // is judged weaker than the perfect but shorter E (10/10).
  EXPECT_EQ(weakestCharacters(rows, {.leastAnswers = 10, .most = 4, .fewest = 2}),
            (std::vector<std::string>{"B", "F", "C", "G"}));
  EXPECT_EQ(weakestCharacters(rows, {.leastAnswers = 10, .most = 20, .fewest = 2}).size(), 6u);
}

TEST(WeakestCharacters, TooFewJudgedCharactersChooseNothing) {
  const std::vector<CharacterAccuracy> rows = {{"A", 1, 30}, {"B", 3, 9}, {"C", 0, 0}};
  EXPECT_TRUE(weakestCharacters(rows).empty());
  EXPECT_TRUE(weakestCharacters({}).empty());
  EXPECT_EQ(weakestCharacters(rows, {.leastAnswers = 9, .most = 8, .fewest = 2}), (std::vector<std::string>{"A", "B"}));
}

}  // namespace
}  // namespace tambril::progress
