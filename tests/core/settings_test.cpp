// The settings items as the user gives them (menu commands and buttons) and what the window
// shows after the main loop's refresh.
#include <gtest/gtest.h>

#include "text/number_text.h"
#include "trainer_fixture.h"

namespace tambril::testing {
namespace {

using namespace std::chrono_literals;

// What the window and the state show after the commands have run on a freshly started trainer.
struct Shown {
  // The defaults are what a freshly started trainer shows. A case therefore names only what its
  // commands change, and an empty {} means that everything is back at the start values.
  int16_t letters = 10, digits = 0, symbols = 0;
  float spacing = 5;
  std::string spacingText = "5";
  int16_t runMode = 1, language = 1;
};

struct Case {
  // The commands run in this order; a later one for the same setting replaces the earlier.
  std::vector<const char*> commands;
  Shown expected;
};

void expectShown(TrainerRig& rig, const Shown& e) {
  const State& s = rig.s;
  EXPECT_EQ(s.letterRatio, e.letters);
  EXPECT_EQ(s.digitRatio, e.digits);
  EXPECT_EQ(s.symbolRatio, e.symbols);
  EXPECT_EQ(s.spacing, e.spacing);
  EXPECT_EQ(s.spacingText, e.spacingText);
  EXPECT_EQ(s.runMode, e.runMode);
  EXPECT_EQ(s.language, e.language);
  // The state is checked above and the window from here on, so a handler that sets a value and a
  // refresh that fails to show it can be told apart.
  const ScriptedHost& host = rig.host;
  EXPECT_EQ(host.textOf("Text5"), text::numberText(e.letters));
  EXPECT_EQ(host.textOf("Text6"), text::numberText(e.digits));
  EXPECT_EQ(host.textOf("Text7"), text::numberText(e.symbols));
  EXPECT_EQ(host.textOf("Text8"), e.spacingText);
  // The check boxes follow the ratios: ticked for anything above 0. This is why the CHECK commands
  // in the cases change nothing that lasts, as the refresh sets the boxes from the ratios again.
  EXPECT_EQ(host.checked("Check1"), e.letters > 0);
  EXPECT_EQ(host.checked("Check2"), e.digits > 0);
  EXPECT_EQ(host.checked("Check3"), e.symbols > 0);
  EXPECT_EQ(host.checked("Radio3"), e.runMode == 1);
  EXPECT_EQ(host.checked("Radio4"), e.runMode == 2);
  EXPECT_EQ(host.checked("Radio1"), e.language == 1);
  EXPECT_EQ(host.checked("Radio2"), e.language == 2);
}

TEST(SettingsTest, EachItemSetsItsSettingAndTheRefreshShowsIt) {
  const Case cases[] = {
      {{"LEX0_ON"}, {.letters = 0}},
      {{"LEX0_ON", "LEX10_ON"}, {}},
      {{"LEX3_ON"}, {.letters = 3}},
      {{"NUX7_ON"}, {.digits = 7}},
      {{"NUX10_ON", "NUX0_ON"}, {}},
      {{"SYX1_ON"}, {.symbols = 1}},
      {{"SYX10_ON"}, {.symbols = 10}},
      {{"LEX0_ON", "NUX0_ON", "SYX0_ON"}, {.letters = 0}},  // all off is accepted as it is
      {{"SP0_ON"}, {.spacing = 0, .spacingText = " 0"}},
      {{"SP1_ON"}, {.spacing = 1, .spacingText = " 1"}},
      {{"SP5_ON"}, {.spacing = 5, .spacingText = " 5"}},  // a blank now, unlike at start
      {{"SP9_ON"}, {.spacing = 9, .spacingText = " 9"}},
      {{"SP10_ON"}, {.spacing = 10, .spacingText = sj("ﾗﾝﾀﾞﾑ")}},
      {{"SP10_ON", "SP3_ON"}, {.spacing = 3, .spacingText = " 3"}},
      {{"MAN_ON"}, {.runMode = 2}},
      {{"MAN_ON", "AUT_ON"}, {}},
      {{"JAP_ON"}, {.language = morse::kJapanese}},
      {{"JAP_ON", "ENG_ON"}, {}},
      {{"MAN_ON", "JAP_ON"}, {.runMode = 2, .language = morse::kJapanese}},  // the two pairs are independent
      {{"CHECK1_ON", "CHECK2_ON", "CHECK3_ON"}, {}},             // indicators only
      {{"NUX4_ON", "CHECK2_ON"}, {.digits = 4}},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const char* command : c.commands) trace += std::string(command) + " ";
    SCOPED_TRACE(trace);
    // Each case gets a new rig, since the expected values count from a fresh start.
    TrainerRig rig;
    for (const char* command : c.commands) rig.host.command(command);
    rig.trainer.run();
    expectShown(rig, c.expected);
  }
}

TEST(SettingsTest, ValuesOutsideTheKnownOnesLeaveTheRadioPairsAsTheyAre) {
  TrainerRig rig;
  // A run-mode or language value no handler sets: the refresh touches neither pair.
  rig.host.command("MAN_ON");
  // The box serves as a point inside the running loop at which the test can change the state; the
  // refresh after it then meets the unknown values.
  rig.host.onBox = [&](const Box&) {
    rig.s.runMode = 3;
    // No named language has the value 0, hence the cast.
    rig.s.language = static_cast<morse::Language>(0);
    return -1;
  };
  // The delay lets MAN_ON be shown first, so that Radio4 is ticked before the run mode becomes 3.
  rig.host.command("BUN_ON", 1s);
  rig.host.answerBoxes({kAnswerCancel});
  rig.trainer.run();
  EXPECT_FALSE(rig.host.checked("Radio3"));
  // Radio4 is still ticked from MAN_ON and Radio1 from the start: an unknown value leaves the last
  // valid choice on show instead of clearing the pair.
  EXPECT_TRUE(rig.host.checked("Radio4"));
  EXPECT_TRUE(rig.host.checked("Radio1"));
  EXPECT_FALSE(rig.host.checked("Radio2"));
}

TEST(SettingsTest, ModeItemsSetTheModeAndItsTitle) {
  struct Mode {
    const char* command;
    int16_t mode;
    const char* title;
  };
  // Mode numbers and titles do not match throughout: there is no 8 here, and the speed test is
  // mode 9 but shows a 0 in its title.
  const Mode modes[] = {{"LTXT_ON", 1, " 1:文章 受信"}, {"LRDM_ON", 2, " 2:ﾗﾝﾀﾞﾑ語 受信"},
                        {"LTR_ON", 3, " 3:文字の学習"}, {"LBK_ON", 4, " 4:ｷｰによる学習"},
                        {"CHK_ON", 5, " 5:ｷｰによる解答"}, {"KYOUKA_ON", 6, " 6:強化練習"},
                        {"SOUGOU_ON", 7, " 7:総合練習"},  {"TEST_ON", 9, " 0:速度テスト"}};
  TrainerRig rig;
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.command);
    // One rig serves all the modes and its counter keeps rising, so only the difference made by
    // this command is compared.
    const int activations = rig.host.activations();
    const std::optional<command::Id> command = command::commandOfHandler(m.command);
    ASSERT_TRUE(command);
    // The command is dispatched directly, without the main loop, so the title must come from the
    // handler itself and not from a later refresh.
    rig.trainer.dispatch(*command);
    EXPECT_EQ(static_cast<int16_t>(rig.s.practiceMode), m.mode);
    EXPECT_EQ(rig.host.textOf("Text1"), sj(m.title));
    // Only mode 1 brings the main window to the front.
    EXPECT_EQ(rig.host.activations() - activations, m.mode == 1 ? 1 : 0);
  }
}

}  // namespace
}  // namespace tambril::testing
