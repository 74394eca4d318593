// Remembering the session: with the choice on, language, run mode, ratios, spacing, the display
// font and the last sentence file come back at the next start, after para.ini, and are handed
// to the keeper when the program ends; off, the start is as ever and nothing is kept.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/session.h"
#include "app/session_restore.h"
#include "trainer_fixture.h"

namespace tambril::testing::session_test {
namespace {

std::string fixture(const char* name) { return (std::filesystem::path(TAMBRIL_FIXTURES) / "files" / name).string(); }

// Keeps the session in memory: load hands out what a test put into kept, and saved lists every
// call of save, so a test can check both the content and the number of saves.
struct MemoryKeeper final : SessionKeeper {
  Loaded kept;
  std::vector<Session> saved;
  bool saves = true;
  Loaded load() override { return kept; }
  bool save(const Session& session) override {
    // The session is recorded even when saves is false, so a failed attempt can be counted too.
    saved.push_back(session);
    return saves;
  }
};

const FontChoice kFont{.face = "IPAGothic", .pointSize = 20, .bold = true};

// Each field differs from its value at a fresh start, so one that is not restored or not saved
// shows up in the comparison.
Session keptSession() {
  return {.language = morse::kJapanese, .runMode = 2, .letterRatio = 3, .digitRatio = 4, .symbolRatio = 5, .spacing = 10,
          .font = kFont, .sentenceFile = fixture("five_three.DAT")};
}

struct SessionRun : ::testing::Test {
  // keeper is declared before rig because the rig's options hold its address; it is thus built
  // first and destroyed last.
  MemoryKeeper keeper;
  TrainerRig rig{Options{.seed = 1, .programDir = {}, .sessionKeeper = &keeper}};

  // Starts, runs `commands`, quits; the state as the program ended.
  const State& startAndQuit(std::vector<std::string> commands = {}) {
    for (std::string& command : commands) rig.host.command(std::move(command));
    // The quit is queued behind the given commands, so their changes are in the state when the
    // session is saved.
    rig.host.command("BUTTON2_ON");
    EXPECT_EQ(rig.trainer.run(), 0);
    return rig.s;
  }
};

TEST_F(SessionRun, AKeptSessionComesBackAtTheStartAndIsKeptAgainAtTheEnd) {
  rig.preferences.rememberSession = true;
  keeper.kept.session = keptSession();
  const State& s = startAndQuit();
  EXPECT_EQ(currentSession(rig.core), keptSession());
  // A spacing of 10 stands for random and is shown as a word, so the text has to be restored along
  // with the number.
  EXPECT_EQ(s.spacingText, sj("ﾗﾝﾀﾞﾑ"));
  EXPECT_EQ(rig.host.font(), kFont);
  EXPECT_EQ(s.sentences.europeanCount, 15);  // the file's five after the built-in ten
  EXPECT_EQ(s.sentences.japaneseCount, 13);
  EXPECT_TRUE(rig.host.checked("Radio2"));
  EXPECT_TRUE(rig.host.checked("Radio4"));
  EXPECT_EQ(rig.host.boxes().size(), 1u);  // the farewell only
  ASSERT_EQ(keeper.saved.size(), 1u);
  EXPECT_EQ(keeper.saved[0], keptSession());
}

TEST_F(SessionRun, ASessionThatCannotBeKeptIsToldInTheWindowAfterTheFarewell) {
  rig.preferences.rememberSession = true;
  keeper.saves = false;
  startAndQuit();
  // One entry means that the failed save is not tried again.
  ASSERT_EQ(keeper.saved.size(), 1u);
  ASSERT_EQ(rig.host.boxes().size(), 2u);
  EXPECT_EQ(rig.host.boxes()[0].text, rig.s.farewellText);
  EXPECT_NE(rig.host.boxes()[1].text.find(sj("保存できませんでした")), std::string::npos);
}

TEST_F(SessionRun, ChangesMadeDuringTheRunAreWhatIsKept) {
  rig.preferences.rememberSession = true;
  startAndQuit({"JAP_ON", "MAN_ON", "LEX7_ON", "NUX2_ON", "SP3_ON"});
  ASSERT_EQ(keeper.saved.size(), 1u);
  // A default Session holds the start's own values, so only what the commands change is set here;
  // the symbol ratio and the font stay as they were.
  Session expected;
  expected.language = expected.runMode = 2;
  expected.letterRatio = 7;
  expected.digitRatio = 2;
  expected.spacing = 3;
  EXPECT_EQ(keeper.saved[0], expected);
}

TEST_F(SessionRun, AQuitDuringTheCourseKeepsTheUsersSpacing) {
  rig.preferences.rememberSession = true;
  rig.host.answerInputs({"1"});  // level 1: parts of 3
  rig.host.command("SP7_ON");
  rig.host.command("SOUGOU_ON");
  // The quit is delayed so that it arrives while the course is running. That is why startAndQuit,
  // which queues it without a delay, is not used here.
  rig.host.command("BUTTON2_ON", std::chrono::seconds(3));  // during the first part
  EXPECT_EQ(rig.trainer.run(), 0);
  ASSERT_EQ(keeper.saved.size(), 1u);
  // The user's 7 has to be saved, not the spacing the course has in use at that moment.
  EXPECT_EQ(keeper.saved[0].spacing, 7);
}

TEST_F(SessionRun, WithoutTheChoiceNothingIsRestoredOrKept) {
  // The keeper does hold a session, so the start values below show that it was passed over, not
  // that there was none.
  keeper.kept.session = keptSession();
  const State& s = startAndQuit({"JAP_ON"});
  EXPECT_EQ(s.runMode, 1);
  EXPECT_EQ(s.letterRatio, 10);
  EXPECT_EQ(s.sentences.europeanCount, 10);
  EXPECT_FALSE(rig.host.font().has_value());
  EXPECT_TRUE(keeper.saved.empty());
}

TEST_F(SessionRun, AMissingSentenceFileLeavesTheBuiltInTableAndIsToldOnce) {
  rig.preferences.rememberSession = true;
  Session kept = keptSession();
  kept.sentenceFile = "gone/away.DAT";
  keeper.kept.session = kept;
  const State& s = startAndQuit();
  EXPECT_EQ(s.sentences.europeanCount, 10);
  EXPECT_EQ(s.language, 2);  // the rest is restored
  ASSERT_EQ(rig.host.boxes().size(), 2u);  // the one message, then the farewell
  EXPECT_NE(rig.host.boxes()[0].text.find("gone/away.DAT"), std::string::npos);
  ASSERT_EQ(keeper.saved.size(), 1u);
  // The path that could not be read is not saved again, so the next start has no missing file to
  // report.
  EXPECT_EQ(keeper.saved[0].sentenceFile, "");
}

TEST_F(SessionRun, ValuesOutOfTheirRangeKeepTheStartsOwnAndAProblemIsTold) {
  rig.preferences.rememberSession = true;
  // Every number lies outside its range, for example a ratio of 11 or a spacing of 12 where 10 is
  // the highest, and the font has no face.
  keeper.kept.session = Session{.language = 5, .runMode = 0, .letterRatio = 11, .digitRatio = -1, .symbolRatio = 20,
                                .spacing = 12, .font = FontChoice{}, .sentenceFile = {}};
  keeper.kept.problem = "the session file is damaged";
  startAndQuit();
  // Each bad value falls back to the start's own, which together equal a default Session.
  EXPECT_EQ(currentSession(rig.core), Session{});
  EXPECT_FALSE(rig.host.font().has_value());
  ASSERT_EQ(rig.host.boxes().size(), 2u);
  EXPECT_EQ(rig.host.boxes()[0].text, "the session file is damaged");
}

}  // namespace
}  // namespace tambril::testing
