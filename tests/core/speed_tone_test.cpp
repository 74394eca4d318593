// Speed and tone: the settings, their displays, their buttons and the accent they issue.
#include <gtest/gtest.h>

#include "app/speed_tone.h"
#include "decimal_comma_locale.h"
#include "trainer_fixture.h"

namespace tambril::testing {
namespace {

using SpeedToneTest = TrainerTest;

}  // namespace

// Tempo 140 is set first, so a refused entry shows up as 140 and "  100" whatever the previous row
// left. The rig is shared between rows, so the beeps are counted as a difference.
size_t typeSpeed(TrainerRig& rig, const char* typed) {
  rig.s.speedTempo = 140;
  const size_t beepsBefore = rig.host.beeps().size();
  rig.host.setText(control::kEdit1, typed);
  BUTTON3_ON(rig.core);
  return rig.host.beeps().size() - beepsBefore;
}

namespace {

struct TypedSpeed {
  const char* typed;
  // The typed speed times 1.4, rounded: 181.9 gives 254.66, so 255. The display is worked back
  // from the tempo, not copied from the entry: 22.5 becomes 32, and 32 / 1.4 = 22.86 is shown as
  // 23.
  int16_t tempo;
  const char* shown;
  size_t beeps;
};

TEST_F(SpeedToneTest, TypedSpeedIsTakenInsideTheOpenIntervalAndRefusedWithTwoBeepsOutside) {
  // The limits 22 and 182 are themselves refused. A leading number is enough, so " 60 cpm" counts
  // as 60; text without one is refused like a number out of range.
  const TypedSpeed cases[] = {
      {"  23", 32, "  23", 0},   {" 181", 253, "  181", 0}, {"22.5", 32, "  23", 0},
      {"181.9", 255, "  182", 0}, {" 60 cpm", 84, "  60", 0}, {" 22", 140, "  100", 2},
      {" 182", 140, "  100", 2}, {"fast", 140, "  100", 2}, {"", 140, "  100", 2},
      {"-50", 140, "  100", 2},
  };
  for (const TypedSpeed& c : cases) {
    SCOPED_TRACE(c.typed);
    soundCalls.clear();
    EXPECT_EQ(typeSpeed(*this, c.typed), c.beeps);
    EXPECT_EQ(s.speedTempo, c.tempo);
    EXPECT_EQ(host.textOf("Edit1"), c.shown);
    // A refusal issues the accent too, with the tempo still at 140.
    EXPECT_EQ(soundCalls.calls, std::vector<std::string>{"accent 1 " + std::to_string(c.tempo) + " 255 1 200"});
  }
}

TEST_F(SpeedToneTest, ATypedFractionKeepsItsPointUnderADecimalCommaLocale) {
  DecimalCommaLocale comma;
  if (!comma.active()) GTEST_SKIP() << comma.problem();
  // Were the point not understood, "22.5" would read as 22 and be refused, and "100.7" would give
  // 140. "22,5" does stop at 22, outside the interval.
  const TypedSpeed cases[] = {{"22.5", 32, "  23", 0}, {"100.7", 141, "  101", 0}, {"22,5", 140, "  100", 2}};
  for (const TypedSpeed& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(typeSpeed(*this, c.typed), c.beeps);
    EXPECT_EQ(s.speedTempo, c.tempo);
    EXPECT_EQ(host.textOf("Edit1"), c.shown);
  }
}

TEST_F(SpeedToneTest, SpeedAndToneShowTheirDerivedValuesAndReplaceZeroByTheDefault) {
  struct Case {
    int16_t tempo, note;
    int16_t cpm, hz;
    const char* speedShown;
    const char* toneShown;
  };
  // Values outside the buttons' ranges (from para.ini) are kept; the frequency saturates.
  const Case cases[] = {{140, 33, 100, 698, "  100", "  698"},     {0, 0, 100, 698, "  100", "  698"},
                        {32, 1, 23, 110, "  23", "  110"},         {254, 80, 181, 10548, "  181", "  10548"},
                        {255, 13, 182, 220, "  182", "  220"},     {300, 200, 214, 32767, "  214", "  32767"}};
  // Notes are semitones counted from 110 Hz at note 1: note 13 is an octave up, note 33 is 110 *
  // 2^(32/12) = 698. Note 200 would run into millions, so it stays at the int16_t maximum.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tempo);
    s.speedTempo = c.tempo;
    s.toneNote = c.note;
    soundCalls.clear();
    SPEED(core);
    TONE(core);
    EXPECT_EQ(s.speedCpm, c.cpm);
    EXPECT_EQ(s.toneHz, c.hz);
    EXPECT_EQ(host.textOf("Edit1"), c.speedShown);
    EXPECT_EQ(host.textOf("Edit2"), c.toneShown);
    // Built from the setting after both calls, because the row with 0 expects the default in its
    // place.
    const std::string accent = "accent 1 " + std::to_string(s.speedTempo) + " 255 1 200";
    EXPECT_EQ(soundCalls.calls, (std::vector<std::string>{accent, accent}));
  }
  EXPECT_EQ(s.speedTempo, 300);
  EXPECT_EQ(s.toneNote, 200);
}

struct Step {
  const char* handler;
  int16_t State::*setting;
  int16_t from, to;
  const char* control;
  const char* shown;  // nullptr: nothing happens at all
};

TEST_F(SpeedToneTest, StepButtonsMoveByOneAndDoNothingAtAllAtTheirLimits) {
  // Tempos 253 and 254 both show as 181 (180.7 and 181.4), so only the setting proves that step. A
  // tempo of 255, which can be typed, is not pulled back to 254. BUTTON4 redraws and sounds even
  // when the note is already 33.
  const Step cases[] = {
      {"BUTTON5_ON", &State::speedTempo, 253, 254, "Edit1", "  181"},
      {"BUTTON5_ON", &State::speedTempo, 254, 254, "Edit1", nullptr},
      {"BUTTON5_ON", &State::speedTempo, 255, 255, "Edit1", nullptr},
      {"BUTTON6_ON", &State::speedTempo, 33, 32, "Edit1", "  23"},
      {"BUTTON6_ON", &State::speedTempo, 32, 32, "Edit1", nullptr},
      {"BUTTON7_ON", &State::toneNote, 79, 80, "Edit2", "  10548"},
      {"BUTTON7_ON", &State::toneNote, 80, 80, "Edit2", nullptr},
      {"BUTTON8_ON", &State::toneNote, 2, 1, "Edit2", "  110"},
      {"BUTTON8_ON", &State::toneNote, 1, 1, "Edit2", nullptr},
      {"BUTTON4_ON", &State::toneNote, 50, 33, "Edit2", "  698"},
      {"BUTTON4_ON", &State::toneNote, 33, 33, "Edit2", "  698"},
  };
  for (const Step& c : cases) {
    SCOPED_TRACE(std::string(c.handler) + " from " + std::to_string(c.from));
    s.*c.setting = c.from;
    soundCalls.clear();
    // The control still holds an earlier row's text, so only the number of writes can prove that
    // nothing was written.
    const size_t shownBefore = host.textHistory(c.control).size();
    const std::optional<command::Id> command = command::commandOfHandler(c.handler);
    ASSERT_TRUE(command);
    trainer.dispatch(*command);
    EXPECT_EQ(s.*c.setting, c.to);
    if (c.shown) {
      EXPECT_EQ(host.textOf(c.control), c.shown);
      EXPECT_EQ(soundCalls.calls, std::vector<std::string>{"accent 1 " + std::to_string(s.speedTempo) + " 255 1 200"});
    } else {
      EXPECT_EQ(host.textHistory(c.control).size(), shownBefore);
      EXPECT_TRUE(soundCalls.calls.empty());
    }
  }
}

}  // namespace
}  // namespace tambril::testing
