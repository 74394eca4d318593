// The rules of callsign training: speed steps, points, calls that come back, the session's end,
// and the table of best scores.
#include <gtest/gtest.h>

#include "material/callsign_generator.h"
#include "material/typed_session.h"
#include "material/score_table.h"

namespace tambril::material {
namespace {

// Runs typed sessions whose items come from a function, here one that draws Japanese calls of area
// 1 with three-letter suffixes. Each test takes an item with nextItem, passes a copy to judge, and
// reads the tempo, score and counts that the session carries from one item to the next. Fixed
// seeds make the items repeatable. The score table is tested by itself at the end.
CallsignGenerator japaneseCalls() {
  PrefixBlock block;
  block.weight = 1;
  block.prefixes = {"JA"};
  block.firstDigit = 1;
  block.lastDigit = 1;
  block.shortestSuffix = block.longestSuffix = 3;
  block.kind = CallKind::Japanese;
  return CallsignGenerator({block});
}

// Calls of one block as a session's items.
std::function<std::string()> drawFrom(const CallsignGenerator& generator, morse::Random& random) {
  // The function holds references, so the generator and the Random must outlive the session that
  // draws through it. Each draw moves the caller's Random on.
  return [&generator, &random] { return generator.draw(random).call; };
}

TEST(TypedSession, TheSpeedStepsUpOnARightCopyAndDownOnAWrongOneWithinTheBounds) {
  const CallsignGenerator generator = japaneseCalls();
  // A step of 5 WPM is 50 in tempo, which is ten times the WPM, so 140 becomes 190. A step that
  // passes a bound stops on it: 270 becomes 254 and 20 becomes 32. With fixedSpeed the tempo stays
  // at its start.
  struct Case {
    SessionChoices choices;
    int startTempo;
    bool right;
    int tempoAfter;
  } cases[] = {
      {{.stepWpm = 2}, 140, true, 160},
      {{.stepWpm = 2}, 140, false, 120},
      {{.stepWpm = 5}, 140, true, 190},
      {{.fixedSpeed = true, .stepWpm = 5}, 140, true, 140},
      {{.fixedSpeed = true, .stepWpm = 5}, 140, false, 140},
      {{.stepWpm = 3}, 240, true, 254},   // the fastest the speed buttons reach
      {{.stepWpm = 3}, 50, false, 32},    // the slowest
  };
  for (const Case& c : cases) {
    morse::Random random(1);
    TypedSession session(c.choices, c.startTempo, drawFrom(generator, random));
    const std::string call = session.nextItem();
    // The copy X can never match, since each call here has at least six characters.
    const TypedVerdict verdict = session.judge(call, c.right ? call : "X");
    EXPECT_EQ(verdict.right, c.right);
    EXPECT_EQ(verdict.tempoAfter, c.tempoAfter) << c.startTempo << (c.right ? " right" : " wrong");
    EXPECT_EQ(session.tempo(), c.tempoAfter);
  }
}

TEST(TypedSession, PointsGoByLengthAndSpeedAndACopyIsJudgedWithoutCaseOrOuterBlanks) {
  // Each character earns the speed in WPM, so 140 gives 14 points for each of the six.
  EXPECT_EQ(copyPoints("JA1ABC", 140), 6 * 14);
  EXPECT_EQ(copyPoints("JA1ABC/QRP", 200), 10 * 20);
  EXPECT_EQ(copyPoints("K1AB", 145), 4 * 15);  // 14.5 WPM rounds half away from zero
  const CallsignGenerator generator = japaneseCalls();
  morse::Random random(2);
  TypedSession session({}, 140, drawFrom(generator, random));
  const std::string call = session.nextItem();
  std::string lower = call;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  const TypedVerdict verdict = session.judge(call, "  " + lower + " ");
  EXPECT_TRUE(verdict.right);
  EXPECT_EQ(verdict.points, copyPoints(call, 140));
  EXPECT_EQ(session.score(), verdict.points);
  // The copy is the earlier call without its J, so it starts with A and cannot equal a new call,
  // which starts with J.
  EXPECT_FALSE(session.judge(session.nextItem(), call.substr(1)).right);
  EXPECT_EQ(session.score(), verdict.points) << "a wrong copy scores nothing";
  EXPECT_EQ(session.right(), 1);
  EXPECT_EQ(session.sent(), 2);
}

TEST(TypedSession, ACallCopiedWrongComesBackAfterThreeOthers) {
  const CallsignGenerator generator = japaneseCalls();
  morse::Random random(3);
  TypedSession session({.length = 100}, 140, drawFrom(generator, random));
  std::vector<std::string> calls;
  const std::string missed = session.nextItem();
  // Nothing typed is a wrong copy, so this item is queued to come back.
  session.judge(missed, "");
  for (int n = 0; n < 6; ++n) {
    calls.push_back(session.nextItem());
    session.judge(calls.back(), calls.back());
  }
  // Index 3 follows the three others at 0 to 2. The loop copies the returned item right, so it is
  // not queued a second time, and 4 and 5 must be new.
  for (int n = 0; n < 6; ++n) EXPECT_EQ(calls[n] == missed, n == kWrongCopyReturnsAfter) << n << " " << calls[n];
}

TEST(TypedSession, ASessionEndsAfterItsCallsOrItsMinutes) {
  const CallsignGenerator generator = japaneseCalls();
  morse::Random random(4);
  TypedSession byCalls({.length = 2}, 140, drawFrom(generator, random));
  EXPECT_FALSE(byCalls.over({}));
  byCalls.nextItem();
  // The count goes up when an item is handed out, not when it is judged, and elapsed time is
  // ignored when the length is in items.
  EXPECT_FALSE(byCalls.over(std::chrono::hours(1)));
  byCalls.nextItem();
  EXPECT_TRUE(byCalls.over({}));
  TypedSession byMinutes({.byMinutes = true, .length = 3}, 140, drawFrom(generator, random));
  for (int n = 0; n < 50; ++n) byMinutes.nextItem();
  // Three minutes are 180 seconds: one second less keeps the session open even after fifty items,
  // and the exact time ends it.
  EXPECT_FALSE(byMinutes.over(std::chrono::seconds(179)));
  EXPECT_TRUE(byMinutes.over(std::chrono::seconds(180)));
}

TEST(ScoreTable, ScoresAreKeptBestFirstTenAtMostAndReadBack) {
  std::vector<ScoreEntry> scores;
  for (int points : {50, 80, 10, 80, 60}) insertScore(scores, {.points = points, .calls = 20, .right = 5});
  ASSERT_EQ(scores.size(), 5u);
  for (size_t n = 1; n < scores.size(); ++n) EXPECT_GE(scores[n - 1].points, scores[n].points);
  // The scores stand at 80, 80, 60, 50, 10, so 70 comes third, counted from 1.
  EXPECT_EQ(insertScore(scores, {.points = 70, .calls = 20, .right = 9, .wpm = 18, .time = 1700000000}), 3u);
  // These ten scores, 100 to 109, all beat the six already there and push them out of the table.
  for (int n = 0; n < 10; ++n) insertScore(scores, {.points = 100 + n});
  EXPECT_EQ(scores.size(), kScoresKept);
  EXPECT_EQ(insertScore(scores, {.points = 1}), 0u) << "below the tenth: not kept";
  EXPECT_EQ(scores.front().points, 109);
  // Writing and reading back must keep each field and the order, or the comparison with the list
  // fails.
  EXPECT_EQ(parseScores(scoresText(scores)), scores);
  // The fields are points, calls, right, WPM and time. A line that does not parse, has negative
  // points or has more right than calls is skipped, and the good line is still read.
  EXPECT_EQ(parseScores("70 20 9 18 1700000000\nbroken line\n-5 1 1 1 1\n3 1 2 1 1\n").size(), 1u);
}

}  // namespace
}  // namespace tambril::material
