// The speed test's measured speed: WPM by the PARIS rule and the speed box's 字/分, only when
// the settings ask for it.
#include <gtest/gtest.h>

#include <chrono>

#include "app/playback.h"
#include "app/speed_test_rates.h"
#include "decimal_comma_locale.h"
#include "trainer_fixture.h"

namespace tambril::testing {
namespace {

using namespace std::chrono_literals;

// Word starts `period` apart.
std::vector<Clock::time_point> startsEvery(std::chrono::nanoseconds period, int words) {
  std::vector<Clock::time_point> starts;
  for (int i = 0; i < words; ++i) starts.push_back(Clock::time_point{} + 5s + i * period);
  return starts;
}

TEST(SpeedTestRates, WordsPerMinuteFromWordToWordAndTheSpeedBoxsUnit) {
  struct Case { std::chrono::nanoseconds period; int words; const char* line; };
  const Case cases[] = {
      {3s, 21, " 計測: 20.0 WPM (約 143 字/分)"},
      {std::chrono::nanoseconds(4'285'714'286), 20, " 計測: 14.0 WPM (約 100 字/分)"},  // 50 units of 12/140 s
      {60s, 2, " 計測: 1.0 WPM (約 7 字/分)"},
      {3s, 1, ""},
      {0s, 3, ""},
  };
  DecimalCommaLocale comma;  // the desktop's locale must not turn the point into a comma
  for (const Case& c : cases) EXPECT_EQ(speedTestRates(startsEvery(c.period, c.words)), sj(c.line)) << c.words;
}

struct SpeedTestRun : TrainerTest {
  void runSpeedTest() {
    s.practiceMode = Mode::SpeedTest;
    s.language = morse::kEuropean;
    std::string text = "PARIS";
    for (int i = 1; i < 20; ++i) text += " PARIS";
    s.practiceText = text;
    CWSOUND(core);
  }
};

TEST_F(SpeedTestRun, TheMeasuredSpeedJoinsTheResultWhenAsked) {
  preferences.speedTestRates = true;
  runSpeedTest();
  EXPECT_EQ(host.textOf("Text9"), sj(" 計測: 14.0 WPM (約 100 字/分)"));
  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.boxes()[0].text, sj("準備はいいですか？"));  // the result is held as ever
  EXPECT_EQ(host.boxes()[0].at, host.elapsed());
  EXPECT_EQ(host.textOf("Text2"), " 85");

  // With the effective speed the measure is the effective one.
  preferences.effectiveTempo = 70;
  runSpeedTest();
  EXPECT_EQ(host.textOf("Text9"), sj(" 計測: 7.0 WPM (約 50 字/分)"));
}

TEST_F(SpeedTestRun, WithoutTheChoiceOrInAnotherModeNothingIsAdded) {
  runSpeedTest();
  EXPECT_TRUE(host.textHistory("Text9").empty());
  preferences.speedTestRates = true;
  s.practiceMode = Mode::RandomGroups;
  s.practiceText = "PARIS";
  CWSOUND(core);
  EXPECT_TRUE(host.textHistory("Text9").empty());
}

}  // namespace
}  // namespace tambril::testing
