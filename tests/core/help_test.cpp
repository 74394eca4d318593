// The help window and its wait, the about box and the font of the big display.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "app/help_about_fonts.h"
#include "app/startup.h"
#include "trainer_fixture.h"

namespace tambril::testing {
namespace {

using namespace std::chrono_literals;

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<std::string> numberedLines(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back(sj("説明 ") + std::to_string(i));
  return lines;
}

std::string crlfDocument(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

struct HelpTest : TrainerTest {
  void SetUp() override { startUp(core); }
  // The help command as the menu gives it, run by the main loop's wait for one command, and
  // the commands given while it waits.
  void chooseHelp(const std::vector<std::pair<const char*, Clock::duration>>& meanwhile) {
    host.command("HLP_ON", host.elapsed());
    for (const auto& [handler, at] : meanwhile) host.command(handler, at);
    rt.waitForCommand();
  }
};

TEST_F(HelpTest, TheDocumentFillsTheWindowAndTheCommandWaitsUntilCloseWhileOthersRun) {
  writeFile("TMB.DOC", crlfDocument(numberedLines(10)));
  chooseHelp({{"JAP_ON", 1s}, {"BUTTON10_ON", 3s}});

  EXPECT_EQ(host.helpLines(), numberedLines(10));
  EXPECT_EQ(host.helpWindowsOpened(), 1);
  EXPECT_FALSE(host.helpWindowOpen());
  EXPECT_EQ(host.elapsed(), 3s);  // returned when the window closed, not before
  EXPECT_EQ(s.language, 2);       // the main window's command ran meanwhile
  EXPECT_EQ(rt.queuedCommands(), 0u);
}

TEST_F(HelpTest, TheWindowsOwnCloseBoxEndsTheWaitAndHelpOpensAgain) {
  writeFile("TMB.DOC", crlfDocument(numberedLines(3)));
  // The scripted host has no action for the close box: the user closes the window while the
  // about box asks the core to handle events.
  host.onBox = [this](const Box&) {
    host.closeHelpWindow();
    return -1;
  };
  chooseHelp({{"CW_ON", 1s}});
  EXPECT_FALSE(host.helpWindowOpen());
  EXPECT_EQ(host.elapsed(), 1s);

  host.onBox = nullptr;
  chooseHelp({{"BUTTON10_ON", 2s}});
  EXPECT_EQ(host.helpWindowsOpened(), 2);
  EXPECT_EQ(host.helpLines(), numberedLines(3));
  EXPECT_FALSE(host.helpWindowOpen());
}

TEST_F(HelpTest, HelpChosenWhileItsWindowIsOpenRaisesItAndMakesNoSecondWindow) {
  writeFile("TMB.DOC", crlfDocument(numberedLines(2)));
  chooseHelp({{"HLP_ON", 1s}, {"BUTTON10_ON", 2s}});
  EXPECT_EQ(host.helpWindowsOpened(), 1);
  EXPECT_EQ(host.helpWindowRaises(), 1);
  EXPECT_EQ(host.elapsed(), 2s);
}

TEST_F(HelpTest, LinesEndAsInSentenceFilesAndTheGridHoldsTheFirst124) {
  std::vector<std::string> many = numberedLines(130);
  writeFile("TMB.DOC", "A\r\nB\rC\nD\r\n\r\nE" + std::string(1, '\0') + "F\x1a");
  chooseHelp({{"BUTTON10_ON", 1s}});
  EXPECT_EQ(host.helpLines(), (std::vector<std::string>{"A", "B", "C", "D", "", "EF"}));

  writeFile("TMB.DOC", crlfDocument(many));
  chooseHelp({{"BUTTON10_ON", 2s}});
  many.resize(124);
  EXPECT_EQ(host.helpLines(), many);
}

TEST_F(HelpTest, AMissingDocumentShowsANoteInTheWindow) {
  chooseHelp({{"BUTTON10_ON", 1s}});
  ASSERT_FALSE(host.helpLines().empty());
  EXPECT_NE(host.helpLines()[0].find("TMB.DOC"), std::string::npos);
  EXPECT_TRUE(host.boxes().empty());
}

// A document that cannot be used does not hide the next place: the current directory, beside
// the program, then the installed share/tambril beside its bin.
TEST(HelpLookupTest, AnUnusableDocumentFallsThroughToTheNextPlace) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string here;    // the current directory's TMB.DOC; empty: none
    bool besideProgram;  // a good one beside the program, else only the installed one
    const char* shown;
  };
  const Case cases[] = {
      {"UTF-16 here", "H\0E\0L\0P\0\r\0\n\0"s, true, "BESIDE"},
      {"binary here", std::string(300, '\x02'), true, "BESIDE"},
      {"too large here", std::string(2 * 1024 * 1024, 'A'), true, "BESIDE"},
      {"good here", "HERE\r\n", true, "HERE"},
      {"none here or beside", "", false, "INSTALLED"},
      {"UTF-16 here, none beside", "H\0E\0L\0P\0\r\0\n\0"s, false, "INSTALLED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedCurrentDir root;
    std::filesystem::create_directories("prefix/bin");
    std::filesystem::create_directories("prefix/share/tambril");
    std::filesystem::create_directory("work");
    writeFile("prefix/share/tambril/TMB.DOC", "INSTALLED\r\n");
    if (c.besideProgram) writeFile("prefix/bin/TMB.DOC", "BESIDE\r\n");
    if (!c.here.empty()) writeFile("work/TMB.DOC", c.here);
    std::filesystem::current_path("work");

    ScriptedHost host;
    morse::VoiceService sound{kTestSampleRate};
    Trainer trainer(host, sound, {.seed = 1, .programDir = (root.path() / "prefix" / "bin").string()});
    host.command("HLP_ON");
    host.command("BUTTON10_ON", 1s);
    trainer.core().rt.waitForCommand();
    EXPECT_EQ(host.helpLines(), std::vector<std::string>{c.shown});
    std::filesystem::current_path(root.path());
  }
}

// The document that comes with the program, found beside it when the current directory has none.
TEST(ShippedHelpTest, TheDocumentBesideTheProgramIsShiftJisAndFitsTheGrid) {
  TrainerRig rig({.seed = 1, .programDir = TAMBRIL_BUILD_DIR});
  startUp(rig.core);
  rig.host.command("HLP_ON");
  rig.host.command("BUTTON10_ON", 1s);
  rig.rt.waitForCommand();

  const std::vector<std::string>& lines = rig.host.helpLines();
  ASSERT_GE(lines.size(), 60u);
  EXPECT_LE(lines.size(), 110u);
  EXPECT_NE(lines[0].find("TAMBRIL"), std::string::npos);
  for (const std::string& line : lines) {
    SCOPED_TRACE(text::utf8(line));
    EXPECT_LE(line.size(), 80u);
    EXPECT_TRUE(text::sjisToUtf8(line).has_value());
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
  }
}

TEST_F(HelpTest, AboutShowsTitleVersionAndTwoLineBreaks) {
  CW_ON(core);
  ASSERT_EQ(host.boxes().size(), 1u);
  const Box& box = host.boxes()[0];
  EXPECT_EQ(box.caption, "information");
  EXPECT_TRUE(box.text.starts_with(" TAMBRIL for Windows  JAPANESE Version1.05\r\r")) << box.text;
  EXPECT_EQ(box.buttons, ButtonSet::Ok);
  EXPECT_EQ(box.icon, BoxIcon::None);
}

TEST_F(HelpTest, AChosenFontIsAppliedToTheBigDisplayAndCancelChangesNothing) {
  const FontChoice gothic{.face = "ＭＳ ゴシック", .pointSize = 20, .bold = true};
  host.answerFontDialogs({gothic, std::nullopt});
  FONTS_ON(core);
  EXPECT_EQ(host.font(), gothic);
  EXPECT_EQ(host.fontSize(), 20);

  FONTS_ON(core);
  EXPECT_EQ(host.font(), gothic);
  EXPECT_EQ(host.fontSize(), 20);
}

}  // namespace
}  // namespace tambril::testing
