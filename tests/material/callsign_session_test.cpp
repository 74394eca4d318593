// The rules of callsign training: speed steps, points, calls that come back, the session's end,
// and the table of best scores.
#include <gtest/gtest.h>

#include "material/callsign_session.h"
#include "material/score_table.h"

namespace tambril::material {
namespace {

// Plays callsign sessions without sound: each test takes a call from the session, hands back a
// right or wrong copy, and checks the verdict, tempo, score and end. The helper below builds a
// generator with a single Japanese block, area 1 and three-letter suffixes, so the tests do not
// depend on the shipped table. A session is given both the generator and the Random, and fixed
// seeds keep its calls repeatable. The last test covers the score table on its own.
CallsignGenerator japaneseOnly() {
  PrefixBlock block;
  block.weight = 1;
  block.prefixes = {"JA"};
  block.firstDigit = 1;
  block.lastDigit = 1;
  block.shortestSuffix = block.longestSuffix = 3;
  block.kind = CallKind::Japanese;
  return CallsignGenerator({block});
}

TEST(CallsignSession, TheSpeedStepsUpOnARightCopyAndDownOnAWrongOneWithinTheBounds) {
  const CallsignGenerator generator = japaneseOnly();
  // Tempo is ten times the speed in WPM, so a step of 2 WPM moves 140 to 160 or 120. At the
  // bounds, 240 + 30 is held at 254 and 50 - 30 at 32. With fixedSpeed the step is ignored both
  // ways.
  struct Case {
    CallsignChoices choices;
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
    CallsignSession session(c.choices, c.startTempo, generator, random);
    const std::string call = session.nextCall();
    const CallVerdict verdict = session.judge(call, c.right ? call : "X");
    EXPECT_EQ(verdict.right, c.right);
    EXPECT_EQ(verdict.tempoAfter, c.tempoAfter) << c.startTempo << (c.right ? " right" : " wrong");
    EXPECT_EQ(session.tempo(), c.tempoAfter);
  }
}

TEST(CallsignSession, PointsGoByLengthAndSpeedAndACopyIsJudgedWithoutCaseOrOuterBlanks) {
  // Points are the characters of the call times the WPM, so the slash and the letters after it
  // count too: ten characters at 20 WPM give 200.
  EXPECT_EQ(callPoints("JA1ABC", 140), 6 * 14);
  EXPECT_EQ(callPoints("JA1ABC/QRP", 200), 10 * 20);
  EXPECT_EQ(callPoints("K1AB", 145), 4 * 15);  // 14.5 WPM rounds half away from zero
  const CallsignGenerator generator = japaneseOnly();
  morse::Random random(2);
  CallsignSession session({}, 140, generator, random);
  const std::string call = session.nextCall();
  std::string lower = call;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  const CallVerdict verdict = session.judge(call, "  " + lower + " ");
  EXPECT_TRUE(verdict.right);
  EXPECT_EQ(verdict.points, callPoints(call, 140));
  EXPECT_EQ(session.score(), verdict.points);
  // Without its first letter the old call starts with A, while calls of this block start with J,
  // so the copy is wrong whatever call comes next.
  EXPECT_FALSE(session.judge(session.nextCall(), call.substr(1)).right);
  EXPECT_EQ(session.score(), verdict.points) << "a wrong copy scores nothing";
  EXPECT_EQ(session.right(), 1);
  EXPECT_EQ(session.sent(), 2);
}

TEST(CallsignSession, ACallCopiedWrongComesBackAfterThreeOthers) {
  const CallsignGenerator generator = japaneseOnly();
  morse::Random random(3);
  CallsignSession session({.length = 100}, 140, generator, random);
  std::vector<std::string> calls;
  const std::string missed = session.nextCall();
  // An empty copy is judged as a wrong one and puts the call in line to return.
  session.judge(missed, "");
  for (int n = 0; n < 6; ++n) {
    calls.push_back(session.nextCall());
    session.judge(calls.back(), calls.back());
  }
  // The list starts after the missed call, so index 3 means three others came between. The
  // returned call is then copied right, so it must not appear again at 4 or 5.
  for (int n = 0; n < 6; ++n) EXPECT_EQ(calls[n] == missed, n == kWrongCallReturnsAfter) << n << " " << calls[n];
}

TEST(CallsignSession, ASessionEndsAfterItsCallsOrItsMinutes) {
  const CallsignGenerator generator = japaneseOnly();
  morse::Random random(4);
  CallsignSession byCalls({.length = 2}, 140, generator, random);
  EXPECT_FALSE(byCalls.over({}));
  byCalls.nextCall();
  // Calls count as soon as they are handed out, without being judged, and an hour gone by does not
  // end a session set by calls.
  EXPECT_FALSE(byCalls.over(std::chrono::hours(1)));
  byCalls.nextCall();
  EXPECT_TRUE(byCalls.over({}));
  CallsignSession byMinutes({.byMinutes = true, .length = 3}, 140, generator, random);
  // Fifty calls are far more than the length of 3, which here means minutes: only 180 seconds end
  // the session, that second included.
  for (int n = 0; n < 50; ++n) byMinutes.nextCall();
  EXPECT_FALSE(byMinutes.over(std::chrono::seconds(179)));
  EXPECT_TRUE(byMinutes.over(std::chrono::seconds(180)));
}

TEST(ScoreTable, ScoresAreKeptBestFirstTenAtMostAndReadBack) {
  std::vector<ScoreEntry> scores;
  for (int points : {50, 80, 10, 80, 60}) insertScore(scores, {.points = points, .calls = 20, .right = 5});
  ASSERT_EQ(scores.size(), 5u);
  for (size_t n = 1; n < scores.size(); ++n) EXPECT_GE(scores[n - 1].points, scores[n].points);
  // The result is the place counted from 1: 70 goes behind the two 80s. Zero is left to mean that
  // the entry was not kept.
  EXPECT_EQ(insertScore(scores, {.points = 70, .calls = 20, .right = 9, .wpm = 18, .time = 1700000000}), 3u);
  for (int n = 0; n < 10; ++n) insertScore(scores, {.points = 100 + n});
  EXPECT_EQ(scores.size(), kScoresKept);
  EXPECT_EQ(insertScore(scores, {.points = 1}), 0u) << "below the tenth: not kept";
  EXPECT_EQ(scores.front().points, 109);
  EXPECT_EQ(parseScores(scoresText(scores)), scores);
  // Bad lines are dropped one by one and the rest is kept. Only the first line survives: the
  // others are not numbers, have negative points, or have 2 right out of 1 call.
  EXPECT_EQ(parseScores("70 20 9 18 1700000000\nbroken line\n-5 1 1 1 1\n3 1 2 1 1\n").size(), 1u);
}

}  // namespace
}  // namespace tambril::material
