// What a Koch session plays: the new characters alone first, then groups that favour the new and
// the weak ones; the level the learner chooses before it; the course's own settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/course.h"
#include "app/koch_course.h"
#include "app/sentences.h"
#include "app/store_progress_log.h"
#include "stored_answers.h"
#include "morse/koch.h"
#include "trainer_fixture.h"

namespace tambril::testing {
namespace {

struct KochSessionRig : TrainerRig {
  KochSessionRig() : TrainerRig(Options{.seed = 1, .programDir = {}, .progress = &log}) {
    DATALOAD(core);
    host.onCopy = [this](const CopyRequest&) -> std::optional<std::string> { return copy(s.practiceText); };
  }
  // One session, its copy made by `copy`, then no further one.
  void oneSession() {
    host.answerBoxes({kAnswerNo});
    sound.schedule();
    const size_t before = sound.schedule().size();
    KOCH_ON(core);
    const auto all = sound.schedule();
    heard = heardMorse({all.begin() + static_cast<long>(before), all.end()}, s.speedTempo);
  }
  bool shown(const std::string& utf8) const {
    const auto& texts = host.textHistory("Text10");
    return std::find(texts.begin(), texts.end(), sj(utf8)) != texts.end();
  }
  StoreProgressLog log{"progress.sqlite", nullptr};
  std::function<std::string(std::string)> copy = [](std::string sent) { return sent; };
  std::string heard;
};

TEST(KochSession, TheCoursesFirstSessionSoundsEachCharacterAloneWithItsElementsShownBeforeTheGroups) {
  KochSessionRig rig;
  rig.copy = [](const std::string&) { return std::string("E"); };  // failed: the level stays
  rig.oneSession();
  EXPECT_EQ(rig.heard.substr(0, 52), "-.- / -.- / -.- / -.- / -.- / -- / -- / -- / -- / --") << rig.heard;
  EXPECT_TRUE(rig.shown("K  －・－"));
  EXPECT_TRUE(rig.shown("M  －－"));
  // The groups follow, copied and checked; the alone characters are not part of what is judged.
  ASSERT_EQ(rig.host.copyChecks().size(), 1u);
  EXPECT_EQ(rig.s.practiceText.size(), 20u * 5 + 19);

  // A second session at the same level goes straight to the groups.
  rig.host.textHistory("Text10");
  const size_t shownBefore = rig.host.textHistory("Text10").size();
  rig.oneSession();
  const auto& texts = rig.host.textHistory("Text10");
  EXPECT_EQ(std::count(texts.begin() + static_cast<long>(shownBefore), texts.end(), sj("K  －・－")), 0);
  EXPECT_NE(rig.heard.substr(0, 24), "-.- / -.- / -.- / -.- / ");
}

TEST(KochSession, AWabunCoursesFirstSessionShowsItsKanaAsTheDisplayDoesWithTheirElements) {
  KochSessionRig rig;
  rig.s.language = morse::kJapanese;
  rig.oneSession();
  EXPECT_TRUE(rig.shown("ム  －")) << text::utf8(rig.host.textHistory("Text10").front());
  EXPECT_TRUE(rig.shown("ニ  －・－・"));
  EXPECT_EQ(rig.heard.substr(0, 20), "- / - / - / - / - / ") << rig.heard;
}

TEST(KochSession, TheSessionThatAddsACharacterIntroducesItAloneAndDrawsItForAQuarter) {
  KochSessionRig rig;
  rig.oneSession();  // passed at level 2: R comes next
  rig.oneSession();
  EXPECT_EQ(rig.heard.substr(0, 29), ".-. / .-. / .-. / .-. / .-. /") << rig.heard;
  EXPECT_TRUE(rig.shown("R  ・－・"));
  const std::string& sent = rig.s.practiceText;
  EXPECT_GE(std::count(sent.begin(), sent.end(), 'R'), 25);
  // The result says it.
  EXPECT_NE(rig.host.boxes().back().text.find(sj("新しい文字 R を多めに出しました。")), std::string::npos)
      << text::utf8(rig.host.boxes().back().text);
}

TEST(KochSession, ASessionWithTheNewCharacterAlwaysMissedFailsAtTheTopLevel) {
  KochSessionRig rig;
  rig.log.setKochLevel(morse::kEuropean, 40);
  // Every X copied as E, all else right: without favouring X, 97.5 % would pass.
  rig.copy = [](std::string sent) {
    std::replace(sent.begin(), sent.end(), 'X', 'E');
    return sent;
  };
  rig.oneSession();
  ASSERT_EQ(rig.host.copyChecks().size(), 1u);
  EXPECT_LT(rig.host.copyChecks()[0].percent(), 90);
  EXPECT_EQ(kochLevel(rig.core), 40);
}

TEST(KochSession, WeakCharactersOfLateAreNamedAndDrawnMoreOften) {
  KochSessionRig rig;
  rig.log.setKochLevel(morse::kEuropean, 6);
  std::vector<progress::Answer> answers;
  for (int i = 0; i < 20; ++i) {
    answers.push_back({.code = morse::kEuropean, .speedTempo = 140, .sent = "S", .answered = i < 12 ? "H" : "S",
                       .verdict = i < 12 ? progress::Verdict::Wrong : progress::Verdict::Right});
    answers.push_back({.code = morse::kEuropean, .speedTempo = 140, .sent = "K", .answered = "K"});
  }
  rig.log.recordAll(answers);
  rig.log.recordKochSession({.code = morse::kEuropean, .level = 6, .percent = 80});
  rig.oneSession();
  EXPECT_NE(rig.host.boxes().back().text.find(sj("新しい文字 A と苦手な文字 S を多めに出しました。")), std::string::npos)
      << text::utf8(rig.host.boxes().back().text);
}

TEST(KochSession, TheLevelDialogShowsWhatWasLearnedAndTheLearnerChoosesTheLevel) {
  KochSessionRig rig;
  rig.oneSession();  // passed: level 3
  rig.copy = [](const std::string&) { return std::string("E"); };
  rig.oneSession();  // failed at 3
  const KochLevelRequest& asked = rig.host.kochLevelRequests().back();
  EXPECT_EQ(asked.level, 3);
  EXPECT_EQ(asked.lowest, 2);
  EXPECT_EQ(asked.highest, 40);
  const std::string summary = text::utf8(asked.summary);
  for (const char* part : {"欧文  Koch法 : 3/ 40文字  KMR", "覚えた文字: KMR", "レベル 2  正解率 100%  合格"})
    EXPECT_NE(summary.find(part), std::string::npos) << part << "\n" << summary;
  EXPECT_EQ(rig.host.kochLevelRequests().size(), 2u);
  EXPECT_NE(text::utf8(rig.host.kochLevelRequests()[0].summary).find("まだ練習していません"), std::string::npos);

  // A level chosen (here one back, as "1つ戻る" gives) is kept and played.
  struct Case {
    std::optional<int> chosen;
    int levelAfter;
    std::set<char> drawn;
  };
  for (const Case& k : {Case{2, 2, {' ', 'K', 'M'}}, Case{5, 5, {' ', 'K', 'M', 'R', 'S', 'U'}}}) {
    rig.host.onKochLevel = [&k](const KochLevelRequest&) { return k.chosen; };
    rig.oneSession();
    EXPECT_EQ(kochLevel(rig.core), k.levelAfter);
    EXPECT_EQ(std::set<char>(rig.s.practiceText.begin(), rig.s.practiceText.end()), k.drawn);
  }
  // Cancelled, nothing sounds and nothing changes.
  rig.host.onKochLevel = [](const KochLevelRequest&) { return std::optional<int>(); };
  const size_t checks = rig.host.copyChecks().size();
  rig.oneSession();
  EXPECT_EQ(rig.host.copyChecks().size(), checks);
  EXPECT_EQ(rig.heard, "");
  EXPECT_EQ(kochLevel(rig.core), 5);
}

TEST(KochSession, TheCoursesOwnSpeedsLengthAndGroupsHoldForItsSessionsOnly) {
  KochSessionRig rig;
  rig.log.recordKochSession({.code = morse::kEuropean, .level = 2, .percent = 50});  // no introduction
  rig.preferences.koch = {.groups = 7, .groupLength = 0, .tempo = 200, .effectiveTempo = 100};
  int16_t toSave = 0;
  rig.host.onBox = [&](const Box&) {
    toSave = speedToSave(rig.core);
    return -1;
  };
  rig.oneSession();
  EXPECT_EQ(toSave, 140) << "a quit during the session keeps the user's speed";
  EXPECT_TRUE(std::count(rig.soundCalls.calls.begin(), rig.soundCalls.calls.end(), "accent 1 200 255 1 200"));
  EXPECT_EQ(std::count(rig.s.practiceText.begin(), rig.s.practiceText.end(), ' '), 6);
  // The user's speed is back, and no stretch stays behind.
  EXPECT_EQ(rig.s.speedTempo, 140);
  EXPECT_EQ(effectiveTempoNow(rig.core), 0);
  EXPECT_EQ(rig.host.textOf("Edit1"), "  100");
  // Each answer keeps the speeds it was sent at.
  const auto kept = storedAnswers(rig.log);
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.back().speedTempo, 200);
  EXPECT_EQ(kept.back().effectiveTempo, 100);

  // Timed: three minutes at 10 WPM effective are 3 * 10 * 6 / 6 = 30 groups of five.
  rig.preferences.koch = {.minutes = 3, .tempo = 200, .effectiveTempo = 100};
  rig.oneSession();
  EXPECT_EQ(std::count(rig.s.practiceText.begin(), rig.s.practiceText.end(), ' '), 29);
}

TEST(KochSession, ProsignsJoinTheInternationalOrderWhenTurnedOn) {
  KochSessionRig rig;
  rig.preferences.koch.prosigns = true;
  rig.log.setKochLevel(morse::kEuropean, 44);
  rig.oneSession();
  EXPECT_EQ(rig.host.kochLevelRequests().back().highest, 44);
  EXPECT_TRUE(rig.shown("$  ・・・－・"));
  rig.preferences.koch.prosigns = false;
  EXPECT_EQ(kochLevel(rig.core), 40);
}

}  // namespace
}  // namespace tambril::testing
