// Numbers shown and read by the window: the same text in every locale.
#include <gtest/gtest.h>

#include <utility>

#include "decimal_comma_locale.h"
#include "text/number_text.h"

namespace tambril::text {
namespace {

// Run by both tests below, so each expected text must hold whatever locale is set.
void expectLocaleFreeNumbers() {
  // A number that is not negative, zero included, has a blank where the minus sign would stand.
  const std::pair<long, const char*> whole[] = {{20, " 20"}, {0, " 0"}, {-5, "-5"}, {-32768, "-32768"}};
  for (auto [value, want] : whole) EXPECT_EQ(numberText(value), want);

  // Fractions are cut to six significant digits, yet 1e14 is written out in full and only 1e20
  // takes an exponent.
  const std::pair<double, const char*> fractions[] = {
      {2.5, " 2.5"}, {-0.25, "-0.25"}, {3.0, " 3"},       {1.23456789, " 1.23457"},
      {1e20, " 1e+20"}, {1e-5, " 1e-05"}, {100000000000000.0, " 100000000000000"}};
  for (auto [value, want] : fractions) EXPECT_EQ(valueText(value), want) << value;

  // Reading stops at the first character that cannot continue the number, so "0x1A" gives 0. A
  // value too large for a double, 1e400, also gives 0.
  const std::pair<const char*, double> read[] = {
      {"  100", 100}, {"22.5", 22.5}, {"-3x", -3},  {"12abc", 12}, {"", 0},       {"abc", 0},
      {"inf", 0},     {"-nan", 0},    {"0x1A", 0},  {" .5", 0.5},  {"-.5", -0.5}, {"+7", 7},
      {"+-7", 0},     {"-", 0},       {"5.", 5},    {"1e3", 1000}, {"2.5e-1", 0.25}, {"1e400", 0},
      {"1,5", 1},  // a comma ends the number
  };
  for (auto [in, want] : read) EXPECT_DOUBLE_EQ(leadingNumber(in), want) << in;
}

TEST(NumberText, BlankForThePlusSignAndAPointForTheFraction) { expectLocaleFreeNumbers(); }

TEST(NumberText, ADecimalCommaLocaleChangesNothing) {
  testing::DecimalCommaLocale comma;
  // Without the locale the checks would pass and prove nothing, so the test is skipped.
  if (!comma.active()) GTEST_SKIP() << comma.problem();
  expectLocaleFreeNumbers();
}

}  // namespace
}  // namespace tambril::text
