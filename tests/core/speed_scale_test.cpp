// The speed box in WPM and over the widened range: typed values, steps, refusals and what the
// box shows follow the chosen unit and range; untouched, the box is as it always was.
#include <gtest/gtest.h>

#include "app/speed_tone.h"
#include "decimal_comma_locale.h"
#include "trainer_fixture.h"

namespace tambril::testing {
namespace {

using SpeedScaleTest = TrainerTest;

TEST_F(SpeedScaleTest, TypedSpeedsFollowTheUnitAndTheRange) {
  // The tempo is ten times the WPM, so "14.3" gives 143. In 字/分 it is 1.4 times the typed number,
  // with the fraction dropped: 36 gives 50.4 and so 50, 428 gives 599.2 and so 599, while 429
  // gives 600.6, which is over the limit of 600 and is refused.
  const struct Case {
    bool wpm, wide;
    const char* typed;
    int16_t tempo;  // 140 when refused
    const char* shown;
    size_t beeps;
  } cases[] = {
      // WPM over the usual tempos 32 to 255
      {true, false, "20", 200, "  20", 0},
      {true, false, "14.3", 143, "  14.3", 0},
      {true, false, "3.2", 32, "  3.2", 0},
      {true, false, "25.5", 255, "  25.5", 0},
      {true, false, "3.1", 140, "  14", 2},
      {true, false, "30", 140, "  14", 2},
      {true, false, "", 140, "  14", 2},
      // 字/分 over 5 to 60 WPM
      {false, true, "36", 50, "  36", 0},
      {false, true, "400", 560, "  400", 0},
      {false, true, "428", 599, "  428", 0},
      {false, true, "429", 140, "  100", 2},
      // WPM over 5 to 60 WPM
      {true, true, "60", 600, "  60", 0},
      {true, true, "5", 50, "  5", 0},
      {true, true, "60.1", 140, "  14", 2},
      {true, true, "4.9", 140, "  14", 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.typed) + (k.wpm ? " WPM" : " cpm") + (k.wide ? " wide" : ""));
    preferences.speedInWpm = k.wpm;
    preferences.wideSpeedRange = k.wide;
    // typeSpeed returns the number of beeps: two for a refused entry, none for an accepted one.
    EXPECT_EQ(typeSpeed(*this, k.typed), k.beeps);
    EXPECT_EQ(s.speedTempo, k.tempo);
    EXPECT_EQ(host.textOf("Edit1"), k.shown);
    // The caption depends on the unit alone; the wider range does not change it.
    EXPECT_EQ(host.textOf("Button3"), k.wpm ? sj(" 速度 (WPM) :") : sj(" 速度 約(字/分) :"));
  }
}

TEST_F(SpeedScaleTest, StepsMoveOneWpmInWpmAndStopAtTheRangesEnds) {
  // A step is 10 in tempo for WPM and 1 for 字/分, and is cut at the end of the range: 250 goes up
  // to 254 and 40 down to 32. In the usual range the steps stop at 254, although 255 can be typed;
  // in the wide range they go on past it, up to 600.
  const struct Case {
    bool wpm, wide;
    int16_t from;
    const char* button;
    int16_t to;
  } cases[] = {
      {true, false, 140, "up", 150},  {true, false, 250, "up", 254}, {true, false, 254, "up", 254},
      {true, false, 40, "down", 32},  {true, true, 595, "up", 600},  {true, true, 600, "up", 600},
      {true, true, 50, "down", 50},   {false, true, 254, "up", 255}, {false, true, 51, "down", 50},
      {false, true, 50, "down", 50},  {false, false, 254, "up", 254},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.from) + " " + k.button + (k.wpm ? " WPM" : " cpm") + (k.wide ? " wide" : ""));
    preferences.speedInWpm = k.wpm;
    preferences.wideSpeedRange = k.wide;
    s.speedTempo = k.from;
    // Calls left from the row before would hide a step that makes no sound.
    soundCalls.clear();
    std::string(k.button) == "up" ? BUTTON5_ON(core) : BUTTON6_ON(core);
    EXPECT_EQ(s.speedTempo, k.to);
    // At an end nothing at all happens: no accent.
    EXPECT_EQ(soundCalls.calls.empty(), k.from == k.to);
  }
}

TEST_F(SpeedScaleTest, AFractionOfAWpmIsShownWithAPointUnderADecimalCommaLocale) {
  DecimalCommaLocale comma;
  if (!comma.active()) GTEST_SKIP() << comma.problem();
  preferences.speedInWpm = true;
  s.speedTempo = 143;
  SPEED(core);
  // Formatting that follows the locale would write "14,3" here.
  EXPECT_EQ(host.textOf("Edit1"), "  14.3");
}

TEST_F(SpeedScaleTest, UntouchedTheBoxCaptionIsNeverRewritten) {
  s.speedTempo = 140;
  // The count is taken after start-up, so captions written there do not matter.
  const size_t captions = host.textHistory("Button3").size();
  SPEED(core);
  BUTTON5_ON(core);
  // The step down undoes the step up, from 140 to 141 and back, so the box must end at 100 again.
  BUTTON6_ON(core);
  EXPECT_EQ(host.textHistory("Button3").size(), captions);
  EXPECT_EQ(host.textOf("Edit1"), "  100");
}

}  // namespace
}  // namespace tambril::testing
