// The Koch course: sessions at the user's speed, the copy checked, the next character added at 90 %.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/koch_course.h"
#include "app/sentences.h"
#include "app/store_progress_log.h"
#include "morse/koch.h"
#include "trainer_fixture.h"

namespace tambril::testing {
namespace {

// The sent text with the first `wrong` characters copied as a letter not yet learned: each is
// one wrong character whatever the alignment.
std::string copyWithWrong(std::string sent, int wrong) {
  for (char& ch : sent)
    if (ch != ' ' && wrong > 0) ch = 'E', --wrong;
  return sent;
}

struct KochRig : TrainerRig {
  explicit KochRig(const std::string& storePath)
      : TrainerRig(Options{.seed = 1, .programDir = {}, .progress = &log}), log(storePath, nullptr) {
    DATALOAD(core);
  }
  // Answers each session's copy with `wrong` characters mistaken.
  void copyWith(int wrong) {
    host.onCopy = [this, wrong](const CopyRequest&) -> std::optional<std::string> {
      return copyWithWrong(s.practiceText, wrong);
    };
  }
  StoreProgressLog log;
};

TEST(KochCourse, ASessionAtNinetyPercentAddsTheNextCharacterAndEightyNineDoesNot) {
  struct Case {
    int wrong;  // of the 100 characters of a session
    int levelAfter;
  };
  for (const Case& k : {Case{10, 3}, Case{11, 2}, Case{0, 3}}) {
    SCOPED_TRACE(k.wrong);
    ScopedCurrentDir dir;
    KochRig rig("progress.sqlite");
    rig.copyWith(k.wrong);
    rig.host.answerBoxes({kAnswerNo});  // no second session
    KOCH_ON(rig.core);
    // Two characters at the user's speed, 20 groups of five.
    EXPECT_EQ(rig.s.practiceText.size(), 20u * 5 + 19);
    EXPECT_EQ(std::set<char>(rig.s.practiceText.begin(), rig.s.practiceText.end()), (std::set<char>{' ', 'K', 'M'}));
    EXPECT_TRUE(std::count(rig.soundCalls.calls.begin(), rig.soundCalls.calls.end(), "accent 1 140 255 1 200"));
    ASSERT_EQ(rig.host.copyChecks().size(), 1u);
    EXPECT_EQ(rig.host.copyChecks()[0].percent(), 100 - k.wrong);
    EXPECT_EQ(kochLevel(rig.core), k.levelAfter);
    ASSERT_EQ(rig.host.boxes().size(), 1u);
    const std::string& result = rig.host.boxes()[0].text;
    EXPECT_EQ(result.find(sj("新しい文字: R")) != std::string::npos, k.levelAfter == 3) << text::utf8(result);
    // The text is hidden while it plays and while its copy is typed; it shows with the result.
    EXPECT_EQ(rig.host.copyRequests()[0].text10, " ");
    const auto& shown = rig.host.textHistory("Text10");
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2], " ");
    EXPECT_EQ(shown.back(), rig.s.shownText);
  }
}

TEST(KochCourse, TheLevelOfEachCodeSurvivesARestart) {
  ScopedCurrentDir dir;
  const std::string path = (dir.path() / "progress.sqlite").string();
  {
    KochRig first(path);
    first.copyWith(0);
    first.host.answerBoxes({kAnswerYes, kAnswerNo});  // two sessions, both passed
    KOCH_ON(first.core);
    EXPECT_EQ(first.host.copyChecks().size(), 2u);
    EXPECT_EQ(kochLevel(first.core), 4);
  }
  KochRig again(path);
  EXPECT_EQ(kochLevel(again.core), 4);
  again.copyWith(100);  // all wrong: nothing is added
  again.host.answerBoxes({kAnswerNo});
  KOCH_ON(again.core);
  const std::string& sent = again.s.practiceText;
  EXPECT_EQ(std::set<char>(sent.begin(), sent.end()), (std::set<char>{' ', 'K', 'M', 'R', 'S'}));
  EXPECT_EQ(kochLevel(again.core), 4);
  const auto& status = again.host.textHistory("Text9");
  EXPECT_NE(std::find(status.begin(), status.end(), sj(" Koch法 : 4/ 40文字  KMRS")), status.end());
  // Wabun has a level of its own.
  again.s.language = morse::kJapanese;
  EXPECT_EQ(kochLevel(again.core), 2);
}

TEST(KochCourse, ACancelledCopyEndsTheCourseAndChangesNothing) {
  ScopedCurrentDir dir;
  KochRig rig("progress.sqlite");
  rig.s.language = morse::kJapanese;
  KOCH_ON(rig.core);  // the scripted copy is cancelled
  EXPECT_EQ(rig.host.copyRequests().size(), 1u);
  EXPECT_TRUE(rig.host.boxes().empty());
  EXPECT_EQ(kochLevel(rig.core), 2);
  // Wabun sessions draw from the first two kana of its order, and the mode is the user's again.
  const std::string learned = std::string(morse::kochOrder(morse::kJapanese).substr(0, 2)) + " ";
  for (char ch : rig.s.practiceText) EXPECT_NE(learned.find(ch), std::string::npos);
  EXPECT_EQ(rig.s.practiceMode, Mode::Sentences);
}

}  // namespace
}  // namespace tambril::testing
