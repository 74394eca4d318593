// Start, repeat, quit and the controls switched around the keyboard-driven modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/run_control.h"
#include "app/sentences.h"
#include "app/settings_handlers.h"
#include "trainer_fixture.h"

namespace tambril::testing::run_control_test {
namespace {

using namespace std::chrono_literals;

// Runs Start, Repeat and Quit by calling their handlers, or by queuing commands for trainer.run(),
// and judges them by the notes scheduled, the sound calls and the boxes. The schedule keeps
// growing over the runs of one trainer, so a test with several runs remembers where the earlier
// ones ended, and a table of cases builds a fresh rig for each. BUTTON1_ON records the language of
// its run, and BUTTON9_ON repeats the text only while that language is set.
const std::string kPreambleHeard = ".... .-.[5].... .-.[13]";

// OFBTN and ONBTN must switch this same set; a control missing here goes unchecked in both
// directions.
const char* const kModeControls[] = {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6",
                                     "Button7", "Button8", "Button9", "Radio1",  "Radio2",  "Radio3",
                                     "Radio4",  "Check1",  "Check2",  "Check3",  "Edit1",   "Edit2"};

struct RunControlTest : TrainerTest {
  RunControlTest() {
    DATALOAD(core);
    s.appTitle = sj(" TAMBRIL for Windows ");
    s.farewellText = sj("ありがとうございました!\r\r  CU AGN 73! de QQ9ZZZ");
  }
  // firstNote is the schedule's length before the run to be heard, so earlier runs are left out.
  // The notes are decoded at the current speedTempo, which must still be the speed they were
  // played at.
  std::string heardFrom(size_t firstNote) const {
    const auto schedule = sound.schedule();
    return heardMorse({schedule.begin() + static_cast<ptrdiff_t>(firstNote), schedule.end()}, s.speedTempo);
  }
  // The calls that open the sound and set its speed, without the per-character ones.
  std::vector<std::string> setUpCalls() const {
    std::vector<std::string> out;
    std::copy_if(soundCalls.calls.begin(), soundCalls.calls.end(), std::back_inserter(out),
                 [](const std::string& c) { return c == "open" || c.starts_with("accent"); });
    return out;
  }
};

TEST_F(RunControlTest, StartPlaysANewTextOfTheModeWithItsSignalsAndPause) {
  struct Case {
    int16_t mode, runMode;
    bool framed;
    size_t boxes;
  };
  const Case cases[] = {{1, 1, true, 0}, {1, 2, true, 1}, {2, 1, true, 0}, {2, 2, true, 1},
                        {3, 1, false, 0}, {9, 1, false, 1}, {9, 2, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.runMode);
    TrainerRig rig;
    DATALOAD(rig.core);
    rig.s.practiceMode = static_cast<Mode>(c.mode);
    rig.s.runMode = c.runMode;
    BUTTON1_ON(rig.core);
    const std::string heard = heardMorse(rig.sound.schedule(), 140);
    ASSERT_FALSE(rig.s.practiceText.empty());
    // Comparing with framed checks both ways: the signals have to be missing in modes 3 and 9 as
    // well as present in modes 1 and 2.
    EXPECT_EQ(heard.starts_with(kPreambleHeard + "-...- / "), c.framed) << heard;
    EXPECT_EQ(heard.ends_with(" .-.-."), c.framed) << heard;
    EXPECT_EQ(rig.s.lastRunLanguage, 1);
    ASSERT_EQ(rig.host.boxes().size(), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(rig.host.boxes()[0].text, sj("準備はいいですか？"));
      EXPECT_EQ(rig.host.boxes()[0].text10, rig.s.shownText);
    }
  }
}

TEST_F(RunControlTest, CharacterLearningPlaysEveryLetterOnceWithoutSignals) {
  s.practiceMode = Mode::Letters;
  BUTTON1_ON(core);
  std::string letters = s.shownText;
  std::sort(letters.begin(), letters.end());
  EXPECT_EQ(letters, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(std::count(soundCalls.calls.begin(), soundCalls.calls.end(), "start"), 2 * 26) << "a letter, a pause";
}

TEST_F(RunControlTest, SpeedTestSwitchesToEuropeanCodeAndStaysThere) {
  s.practiceMode = Mode::SpeedTest;
  s.language = morse::kJapanese;
  // Checked by hand along with the language; otherwise Radio2 would be found off below without
  // having been switched off.
  host.setChecked(control::kRadio2, true);
  BUTTON1_ON(core);
  EXPECT_EQ(s.language, 1);
  EXPECT_EQ(s.lastRunLanguage, 1);
  EXPECT_TRUE(host.checked("Radio1"));
  EXPECT_FALSE(host.checked("Radio2"));
  EXPECT_EQ(s.shownText.substr(0, 12), "PARIS PARIS ");
  // Twenty words of five letters with nineteen blanks between them: 20 * 5 + 19 = 119.
  EXPECT_EQ(s.shownText.size(), 119u);
  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.boxes()[0].text10, s.shownText);
}

TEST_F(RunControlTest, RepeatNeedsTheLanguageOfTheLastStart) {
  BUTTON9_ON(core);
  EXPECT_EQ(host.beeps().size(), 1u);
  EXPECT_TRUE(soundCalls.calls.empty());

  s.practiceMode = Mode::RandomGroups;
  BUTTON1_ON(core);
  const std::string text = s.practiceText;
  const size_t firstRunNotes = sound.schedule().size();
  const std::string firstRun = heardFrom(0);

  JAP_ON(core);
  BUTTON9_ON(core);
  EXPECT_EQ(host.beeps().size(), 2u);
  // The refused repeat schedules nothing, so the count is still that of the first run and marks
  // where the next repeat begins.
  EXPECT_EQ(sound.schedule().size(), firstRunNotes);

  ENG_ON(core);
  BUTTON9_ON(core);
  EXPECT_EQ(host.beeps().size(), 2u);
  EXPECT_EQ(s.practiceText, text);
  EXPECT_EQ(heardFrom(firstRunNotes), firstRun);
}

// The idle trainer leaves the focus on Start; a run takes it, so a key during the start signal
// opens the pause box and presses no button.
TEST_F(RunControlTest, ARunTakesTheFocusFromStartForItsPauseKey) {
  struct Case {
    const char* name;
    void (*run)(Core&);
  };
  for (const Case& c : {Case{"start", &BUTTON1_ON}, Case{"repeat", &BUTTON9_ON}}) {
    SCOPED_TRACE(c.name);
    TrainerRig rig;
    DATALOAD(rig.core);
    rig.s.practiceMode = Mode::RandomGroups;
    // Repeat refuses to run unless the language matches that of the last start, so it is set here
    // along with a text to play.
    rig.s.lastRunLanguage = rig.s.language;
    rig.s.practiceText = "EEEEE";
    rig.host.setFocus(control::kButton1);
    rig.host.key(' ', 100ms);  // during the start signal
    c.run(rig.core);
    ASSERT_EQ(rig.host.boxes().size(), 1u);
    EXPECT_EQ(rig.host.boxes()[0].text, sj("準備はいいですか？"));
    EXPECT_EQ(rig.rt.queuedCommands(), 0u);  // no second run waiting
  }
}

TEST_F(RunControlTest, CommandsGivenDuringARunWaitAndRunAfterItInOrderQuitLast) {
  // The last three commands arrive while the first run is playing. The speed-up of 3 s waits
  // behind the start of 2 s, so the second run still opens at 140 and 141 follows after it.
  host.command("BUTTON1_ON");
  host.command("BUTTON1_ON", 2s);
  host.command("BUTTON5_ON", 3s);
  host.command("BUTTON2_ON", 4s);
  EXPECT_EQ(trainer.run(), 0);

  // Start-up's speed and tone, two runs at the old speed, then the new speed; nothing after quit.
  const std::string at140 = "accent 1 140 255 1 200";
  EXPECT_EQ(setUpCalls(),
            (std::vector<std::string>{at140, at140, "open", at140, "open", at140, "accent 1 141 255 1 200"}));

  ASSERT_EQ(host.boxes().size(), 1u);
  const Box& farewell = host.boxes()[0];
  EXPECT_EQ(farewell.caption, " TAMBRIL for Windows JAPANESE Version");
  EXPECT_EQ(farewell.text, s.farewellText);
  EXPECT_EQ(farewell.buttons, ButtonSet::Ok);
  EXPECT_EQ(farewell.icon, BoxIcon::None);
  // Only once the second run has sounded.
  const int64_t runEnd = sound.schedule().back().endFrame;
  // The box may come up to kLookaheadFrames before the scheduled end of the run, so that much is
  // taken off. Multiplying before dividing keeps the integer division from cutting the time down
  // to whole seconds.
  EXPECT_GE(std::chrono::duration_cast<std::chrono::nanoseconds>(farewell.at).count(),
            (runEnd - kLookaheadFrames) * 1'000'000'000 / kTestSampleRate);
  std::ifstream saved("para.ini");
  std::string speed;
  std::getline(saved, speed);
  // getline takes off the line feed but leaves the carriage return.
  EXPECT_EQ(speed, " 141 \r");
}

TEST_F(RunControlTest, QuitThatCannotSaveSaysSoAndEndsAnyway) {
  // A directory in the way, with a file in it, can neither be opened for writing nor removed like
  // an empty one.
  std::filesystem::create_directory("para.ini");
  std::ofstream("para.ini/keep") << "x";
  EXPECT_THROW(BUTTON2_ON(core), ProgramEnd);
  ASSERT_EQ(host.boxes().size(), 2u);
  const Box& failure = host.boxes()[1];
  EXPECT_EQ(failure.caption, "save data");
  EXPECT_EQ(failure.text, sj("保存できません"));
  EXPECT_EQ(failure.buttons, ButtonSet::Ok);
  EXPECT_EQ(failure.icon, BoxIcon::None);
}

TEST_F(RunControlTest, ControlsAreSwitchedOffAndOnTogether) {
  OFBTN(core);
  for (const char* control : kModeControls) EXPECT_FALSE(host.enabled(control)) << control;
  ONBTN(core);
  for (const char* control : kModeControls) EXPECT_TRUE(host.enabled(control)) << control;
}

}  // namespace
}  // namespace tambril::testing
