// Start-up, the main loop's refresh and dispatch, the rejoin point and the program-wide error
// handler, as whole runs on the scripted host.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>

#include "app/errors.h"
#include "trainer_fixture.h"

namespace tambril::testing {
namespace {

using namespace std::chrono_literals;
using StartupTest = TrainerTest;

TEST_F(StartupTest, WindowAfterStartUpShowsTheDefaults) {
  EXPECT_EQ(trainer.run(), 0);  // the script is used up at once: the window closes

  EXPECT_EQ(host.title(), " TAMBRIL for Windows  JAPANESE version");
  EXPECT_TRUE(host.maximized());
  EXPECT_EQ(host.textOf("Text1"), sj(" 1:文章 受信"));
  EXPECT_TRUE(host.checked("Radio1"));
  EXPECT_FALSE(host.checked("Radio2"));
  EXPECT_TRUE(host.checked("Radio3"));
  EXPECT_FALSE(host.checked("Radio4"));
  EXPECT_TRUE(host.checked("Check1"));
  EXPECT_FALSE(host.checked("Check2"));
  EXPECT_FALSE(host.checked("Check3"));
  EXPECT_EQ(host.textOf("Text5"), " 10");
  EXPECT_EQ(host.textOf("Text6"), " 0");
  EXPECT_EQ(host.textOf("Text7"), " 0");
  EXPECT_EQ(host.textOf("Text8"), "5");
  EXPECT_EQ(host.textOf("Edit1"), "  100");
  EXPECT_EQ(host.textOf("Edit2"), "  698");
  EXPECT_EQ(host.textOf("Text2"), " ");
  EXPECT_EQ(host.textOf("Text9"), " ");
  EXPECT_EQ(host.textOf("Text10"), " ");
  EXPECT_FALSE(host.menuEnabled("DUMMY2"));
  EXPECT_EQ(host.focus(), "Button1");
  EXPECT_GE(host.activations(), 1);

  EXPECT_EQ(s.speedTempo, 140);
  EXPECT_EQ(s.toneNote, 33);
  EXPECT_EQ(s.practiceMode, Mode::Sentences);
  EXPECT_EQ(s.bigTextFontSize, 14);
  EXPECT_EQ(s.endHint, sj("  (この学習を終えるには[ﾘﾀｰﾝ(ｴﾝﾀｰ)]キーを押してください)"));
  EXPECT_EQ(s.farewellText, sj("ありがとうございました!") + "\r\r  CU AGN 73! de QQ9ZZZ");
  EXPECT_TRUE(host.boxes().empty());
  EXPECT_TRUE(host.beeps().empty());
  // Closing the window saves nothing.
  EXPECT_FALSE(std::filesystem::exists("para.ini"));
}

TEST_F(StartupTest, EveryCommandIsFollowedByARefreshThatBlanksTheDisplays) {
  host.command("BUN_ON");  // writes the counters into Text10 while its box is open
  host.answerBoxes({kAnswerCancel});
  trainer.run();

  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.boxes()[0].text10, " 10 10");
  const auto& shown = host.textHistory("Text10");
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown.back(), " ");
  EXPECT_EQ(shown[shown.size() - 2], " ");
  EXPECT_EQ(host.focus(), "Button1");
}

TEST_F(StartupTest, PauseMenuIsEnabledOnlyInLetterLearning) {
  struct Case {
    const char* command;
    bool enabled;
  };
  for (const Case& c : {Case{"LTR_ON", true}, Case{"LRDM_ON", false}, Case{"TEST_ON", false}, Case{"LTXT_ON", false}}) {
    SCOPED_TRACE(c.command);
    TrainerRig rig;
    rig.host.command(c.command);
    rig.trainer.run();
    EXPECT_EQ(rig.host.menuEnabled("DUMMY2"), c.enabled);
  }
}

TEST_F(StartupTest, KeyLearningStartsFromTheMenuAndRejoinsInModeOneWithTheFontRestored) {
  host.command("LBK_ON");
  host.key('E', 10ms);
  host.key(13, 2s);
  trainer.run();

  const auto& titles = host.textHistory("Text1");
  EXPECT_NE(std::find(titles.begin(), titles.end(), sj(" 4:ｷｰによる学習")), titles.end());
  EXPECT_EQ(host.textOf("Text1"), sj(" 1:文章 受信"));
  EXPECT_EQ(s.practiceMode, Mode::Sentences);
  EXPECT_EQ(host.fontSize(), 14);  // the key was shown large, the rejoin set it back
  EXPECT_EQ(host.focus(), "Button1");
  EXPECT_EQ(heardMorse(sound.schedule(), 140), ".");
}

TEST_F(StartupTest, ReinforcementAndCourseRunWithThePauseMenuEnabled) {
  struct Case {
    const char* command;
    std::function<void(ScriptedHost&)> script;
  };
  const Case cases[] = {
      // A key to read, then a command that runs at the mode's next step; Esc ends the mode.
      {"KYOUKA_ON", [](ScriptedHost& h) { h.key('A'); h.key(27, 1s); }},
      // Level 1 from the input dialog; the command runs while the first part plays; the
      // question after the level (second box) says No.
      {"SOUGOU_ON", [](ScriptedHost& h) { h.answerInputs({"1"}); h.answerBoxes({kAnswerCancel, kAnswerNo}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    TrainerRig rig;
    std::vector<bool> pauseMenuEnabled;
    std::vector<Mode> modes;
    rig.host.onBox = [&](const Box&) {
      pauseMenuEnabled.push_back(rig.host.menuEnabled("DUMMY2"));
      modes.push_back(rig.s.practiceMode);
      return -1;
    };
    rig.host.command(c.command);
    rig.host.command("BUN_ON");
    c.script(rig.host);
    rig.trainer.run();

    ASSERT_FALSE(pauseMenuEnabled.empty());
    EXPECT_TRUE(pauseMenuEnabled[0]);
    EXPECT_NE(modes[0], Mode::Sentences);
    // Rejoined in mode 1: grayed again.
    EXPECT_EQ(rig.s.practiceMode, Mode::Sentences);
    EXPECT_FALSE(rig.host.menuEnabled("DUMMY2"));
  }
}

// The handler's outcomes, each injected from inside a command (the box of BUN_ON).
struct Failure {
  const char* name;
  std::function<void()> raise;
  std::string report;  // Text10 after the error, or the text of the box
};

TEST_F(StartupTest, ErrorsEscapingAHandlerEndWithThreeBeepsAndTheReport) {
  const std::string prefix =
      sj("エラー発生！クリックしないで、何かキーを押してください！ 次の結果を連絡してください ERR=");
  const int line = __LINE__ + 2;
  const Failure cases[] = {
      {"our own", [] { throw ProgramError(42); }, prefix + " 42 ERL= " + std::to_string(line)},
      {"library", [] { throw std::runtime_error("x"); }, prefix + " 5 ERL= 0"},
      {"memory", [] { throw std::bad_alloc(); }, prefix + " 7 ERL= 0"},
      {"index", [] { throw std::out_of_range("x"); }, prefix + " 9 ERL= 0"},
      {"not an exception", [] { throw 3; }, prefix + " 5 ERL= 0"},
  };
  for (const Failure& c : cases) {
    SCOPED_TRACE(c.name);
    TrainerRig rig;
    rig.host.onBox = [&](const Box&) -> int {
      c.raise();
      return -1;
    };
    rig.host.command("BUN_ON");
    rig.host.key('x', 1s);           // the one key the report waits for
    rig.host.command("LRDM_ON", 2s);  // never runs: the program has ended
    EXPECT_EQ(rig.trainer.run(), 1);
    EXPECT_EQ(rig.host.beeps().size(), 3u);
    EXPECT_EQ(rig.host.textOf("Text10"), c.report);
    EXPECT_EQ(rig.host.focus(), "MainForm");  // any key ends it, Space and Return too
    EXPECT_EQ(rig.rt.queuedKeys(), 0u);
    EXPECT_EQ(rig.host.textOf("Text1"), sj(" 1:文章 受信"));
    EXPECT_FALSE(std::filesystem::exists("para.ini"));
  }
}

TEST_F(StartupTest, AnErrorBeforeTheWindowIsShownShowsItForTheReport) {
  host.onTitle = [](const std::string&) { throw std::bad_alloc(); };
  host.key('x', 1s);
  EXPECT_EQ(trainer.run(), 1);
  EXPECT_TRUE(host.maximized());
  EXPECT_EQ(host.beeps().size(), 3u);
  EXPECT_TRUE(host.textOf("Text10").ends_with("ERR= 7 ERL= 0"));
  EXPECT_EQ(host.focus(), "MainForm");
  EXPECT_EQ(rt.queuedKeys(), 0u);
}

TEST_F(StartupTest, ReportEndsTheProgramAlsoWhenTheWindowClosesInsteadOfAKey) {
  host.onBox = [](const Box&) -> int { throw ProgramError(11); };
  host.command("BUN_ON");
  EXPECT_EQ(trainer.run(), 1);
  EXPECT_EQ(host.beeps().size(), 3u);
}

TEST_F(StartupTest, AnUnreadableFileOrAFailedPrintEndsOnlyItsCommandWithABoxSayingWhy) {
  const Failure cases[] = {
      {"unreadable", [] { throw FileUnreadable("sentences/missing.DAT"); },
       sj("ファイルを読み込めません") + "\rsentences/missing.DAT"},
      {"print", nullptr, sj("印刷できませんでした") + "\rout.pdf: No space left on device"},
  };
  for (const Failure& c : cases) {
    SCOPED_TRACE(c.name);
    TrainerRig rig;
    int boxesSeen = 0;
    rig.host.onBox = [&](const Box&) -> int {
      if (boxesSeen++ == 0 && c.raise) c.raise();
      return -1;
    };
    rig.host.answerPrintDialogs({PrintResult::failed("out.pdf: No space left on device")});
    rig.host.command(c.raise ? "BUN_ON" : "PRN_ON");
    rig.host.command("LRDM_ON", 1s);  // the program goes on
    EXPECT_EQ(rig.trainer.run(), 0);

    ASSERT_EQ(rig.host.boxes().size(), c.raise ? 2u : 1u);  // after the box that raised
    const Box& box = rig.host.boxes().back();
    EXPECT_EQ(box.text, c.report);
    EXPECT_EQ(box.buttons, ButtonSet::Ok);
    EXPECT_TRUE(rig.host.beeps().empty());
    EXPECT_EQ(rig.host.textOf("Text1"), sj(" 2:ﾗﾝﾀﾞﾑ語 受信"));
    EXPECT_EQ(rig.host.textOf("Text10"), " ");
  }
}

}  // namespace
}  // namespace tambril::testing
