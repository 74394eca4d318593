// The file menu: loading sentence files, showing the table entry by entry, printing it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "app/file_commands.h"
#include "app/playback.h"
#include "app/startup.h"
#include "trainer_fixture.h"

namespace tambril::testing {
namespace {

using namespace std::chrono_literals;

// Runs the open, display and print commands against a scripted host and checks what they leave in
// the sentence table, the Text10 window, the message boxes and the print jobs. A test queues its
// dialog answers first and then calls the command, which takes them in order. The table holds
// European sentences from entry 0 and Japanese ones from entry 100; a count of 10 means the last
// filled entry is 10 or 110, so loaded lines begin at 11 and 111.
std::string fixture(const char* name) { return (std::filesystem::path(TAMBRIL_FIXTURES) / "files" / name).string(); }

// startUp fills the table before each test, so the counts begin at 10 and 10.
struct FileCommandsTest : TrainerTest {
  void SetUp() override { startUp(core); }
  // The path has to be queued before OP_ON, since a dialog with no answer waiting is cancelled.
  void load(const std::string& path) {
    host.answerOpenDialogs({path});
    OP_ON(core);
  }
};

TEST_F(FileCommandsTest, ASentenceFileIsAppendedAfterTheBuiltInSentences) {
  load(fixture("five_three.DAT"));
  // The totals after loading, not the lines added: 10 + 5 European and 10 + 3 Japanese.
  EXPECT_EQ(host.textOf("Text10"), " 15 13");
  EXPECT_EQ(s.sentences.europeanCount, 15);
  EXPECT_EQ(s.sentences.japaneseCount, 13);
  const std::vector<std::string> european(s.sentences.entries.begin() + 11, s.sentences.entries.begin() + 16);
  EXPECT_EQ(european, (std::vector<std::string>{"CQ CQ CQ DE JA1ZZZ K", "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG",
                                                "PARIS PARIS", "73 ES GL", "HELLO WORLD"}));
  const std::vector<std::string> japanese(s.sentences.entries.begin() + 111, s.sentences.entries.begin() + 114);
  EXPECT_EQ(japanese, (std::vector<std::string>{sj("ｺﾝﾆﾁﾊ ﾃﾞﾝﾜ"), sj("ﾓｰﾙｽ ﾉ ﾚﾝｼﾕｳ"), sj("ｱﾘｶﾞﾄｳ")}));
  // The five lines fill 11 to 15, so the entry after them must still be blank.
  EXPECT_TRUE(s.sentences.entries[16].empty());
  EXPECT_TRUE(host.boxes().empty());

  load(fixture("five_three.DAT"));  // twice held twice
  EXPECT_EQ(host.textOf("Text10"), " 20 16");
  // The second load starts after the first one's five lines, at 11 + 5 = 16, and duplicates are
  // kept.
  EXPECT_EQ(s.sentences.entries[16], s.sentences.entries[11]);
}

TEST_F(FileCommandsTest, AUtf8FileWithHiraganaIsTurnedIntoTheHalfWidthKanaThatPlay) {
  load(fixture("hiragana_utf8.DAT"));
  EXPECT_EQ(host.textOf("Text10"), " 11 11");
  EXPECT_EQ(s.sentences.entries[111], sj("ﾃﾞﾝﾜ ﾊﾞﾝｺﾞｳ"));
  // The same entry spelled out in bytes: one per half-width kana, with the voiced mark DE as a
  // byte of its own, so ﾃﾞ is C3 DE.
  EXPECT_EQ(s.sentences.entries[111], "\xC3\xDE\xDD\xDC\x20\xCA\xDE\xDD\xBA\xDE\xB3");
  EXPECT_EQ(s.sentences.entries[11], "CQ DE JA1");  // from full-width letters

  s.practiceMode = Mode::Sentences;
  s.language = morse::kJapanese;
  s.practiceText = s.sentences.entries[111];
  CWSOUND(core);
  // ﾃ ﾞ ﾝ ﾜ, a word gap, ﾊ ﾞ ﾝ ｺ ﾞ ｳ in Wabun code.
  const std::string heard = heardMorse(sound.schedule(), s.speedTempo);
  EXPECT_NE(heard.find(".-.-- .. .-.-. -.- / -... .. .-.-. ---- .. ..-"), std::string::npos) << heard;
}

TEST_F(FileCommandsTest, AFileThatIsNoTextOrCannotBeReadIsRefusedByNameAndChangesNothing) {
  const std::array<std::string, kSentenceTableSize> before = s.sentences.entries;
  const char* const files[] = {"picture.DAT", "missing.DAT"};
  for (const char* name : files) {
    SCOPED_TRACE(name);
    // Boxes accumulate over the loop, so each file is measured against the count before it.
    const size_t boxesBefore = host.boxes().size();
    load(fixture(name));
    ASSERT_EQ(host.boxes().size(), boxesBefore + 1);
    const Box& box = host.boxes().back();
    EXPECT_NE(box.text.find(sj(fixture(name))), std::string::npos);
    EXPECT_EQ(box.buttons, ButtonSet::Ok);
    EXPECT_EQ(s.sentences.entries, before);
    EXPECT_EQ(s.sentences.europeanCount, 10);
    EXPECT_EQ(s.sentences.japaneseCount, 10);
    // A refused file does not even get the counts written to the window.
    EXPECT_TRUE(host.textHistory("Text10").empty());
  }
  EXPECT_TRUE(host.boxes()[0].text.starts_with(sj("文章ファイル（テキスト）ではありません")));
  EXPECT_NE(host.boxes()[0].text, host.boxes()[1].text);  // not text, and not readable: told apart
}

TEST_F(FileCommandsTest, ACancelledOpenDialogChangesNothing) {
  OP_ON(core);  // the scripted dialog cancels
  EXPECT_EQ(s.sentences.europeanCount, 10);
  EXPECT_TRUE(host.textHistory("Text10").empty());
  EXPECT_TRUE(host.boxes().empty());
}

TEST_F(FileCommandsTest, DisplayShowsEveryFilledEntryForAFifthOfASecondAndKeepsCommandsWaiting) {
  struct Case {
    const char* file;
    size_t shown;
  };
  for (const Case c : {Case{nullptr, 22}, Case{"three_european.DAT", 25}}) {
    // A fresh rig for each case keeps the sentences loaded in one out of the other.
    TrainerRig rig;
    startUp(rig.core);
    if (c.file) {
      rig.host.answerOpenDialogs({fixture(c.file)});
      OP_ON(rig.core);
    }
    // Loading has already written the counts to Text10, so only what comes after this point
    // belongs to the display.
    const size_t before = rig.host.textHistory("Text10").size();
    const auto start = rig.host.elapsed();
    // Due 100 ms in, while the first entry is still on show for its 200 ms.
    rig.host.command("CW_ON", start + 100ms);
    DSP_ON(rig.core);

    const std::vector<std::string> history = rig.host.textHistory("Text10");
    const std::vector<std::string> shown(history.begin() + static_cast<ptrdiff_t>(before), history.end());
    ASSERT_EQ(shown.size(), c.shown);
    // On the host's scripted clock, 22 entries take 4.4 s and 25 take 5 s.
    EXPECT_EQ(rig.host.elapsed() - start, c.shown * 200ms);
    EXPECT_EQ(shown[0], " 0:ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(shown[1], " 1:" + rig.s.sentences.entries[1]);
    EXPECT_EQ(shown[10], " 10:" + rig.s.sentences.entries[10]);
    // The Japanese entries 100 to 110 are the last eleven shown, so entry 100 is at 22 - 11 = 11,
    // or at 25 - 11 = 14 once three European lines are loaded.
    EXPECT_EQ(shown[c.shown - 11], " 100:" + rig.s.sentences.entries[100]);
    EXPECT_EQ(shown.back(), " 110:" + rig.s.sentences.entries[110]);
    if (c.file) {
      EXPECT_EQ(shown[11], " 11:FIRST LOADED");
      EXPECT_EQ(shown[13], " 13:THIRD LOADED");
    }
    // The command given meanwhile runs only once the display has ended.
    EXPECT_TRUE(rig.host.boxes().empty());
    EXPECT_EQ(rig.rt.queuedCommands(), 1u);
  }
}

TEST_F(FileCommandsTest, PrintHandsTheListingToThePrinterInElevenPointGothic) {
  // One answer for each PRN_ON call, in this order.
  host.answerPrintDialogs({PrintResult::cancelled(), PrintResult::printed()});
  PRN_ON(core);  // cancelled: nothing printed, nothing to tell
  EXPECT_TRUE(host.printJobs().empty());
  EXPECT_TRUE(host.boxes().empty());

  PRN_ON(core);
  ASSERT_EQ(host.printJobs().size(), 1u);
  const PrintJob& job = host.printJobs()[0];
  EXPECT_EQ(job.documentName, "DADORA_dat");
  EXPECT_EQ(job.font.face, "ＭＳ ゴシック");
  EXPECT_EQ(job.font.pointSize, 11);
  ASSERT_GE(job.lines.size(), 3u);
  EXPECT_EQ(job.lines[0], "DADORA.DAT 26/12/22 09:05:07");
  EXPECT_EQ(job.lines[2], " 0:ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  // Entry 110 (107 bytes) is the last, on two lines.
  EXPECT_EQ(job.lines.end()[-2], " 110:" + s.sentences.entries[110].substr(0, 74));
  // The first line takes 74 of the 107 bytes; the other 33 follow behind three blanks in place of
  // a number.
  EXPECT_EQ(job.lines.back(), "   " + s.sentences.entries[110].substr(74));
  size_t numbered = 0;
  // Counts the lines that open an entry: one blank, then a digit. The heading has colons in its
  // time but no leading blank, and a continuation line has a blank in second place too. An empty
  // line fails on the colon before its characters are looked at.
  for (const std::string& line : job.lines) numbered += line.find(':') != std::string::npos && line[0] == ' ' && line[1] != ' ';
  // Entries 0 to 10 and 100 to 110, eleven of each.
  EXPECT_EQ(numbered, 22u);
}

}  // namespace
}  // namespace tambril::testing
