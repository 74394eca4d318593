// The recognition timer's rules and the reaction times kept per character.
#include <gtest/gtest.h>

#include "material/recognition_timer.h"

namespace tambril::material {
namespace {

using std::chrono::milliseconds;

// Checks the answer limit, which follows right and wrong answers, and the text record of reaction
// times, which addReaction returns anew each time and slowestByMedian reads back. The record has
// to be passed on from call to call, since the result holds the earlier times.
TEST(RecognitionTimer, ShrinksAfterRightAnswersAndGrowsAfterWrongOnesWithinItsBounds) {
  // A right answer takes a tenth off and a wrong one adds a quarter: 2000 to 1800 to 1620, or 2000
  // to 2500. The limit stays between 500 and 5000.
  struct Case {
    std::vector<bool> answers;
    long limitAfter;
  } cases[] = {{{}, 2000},
               {{true}, 1800},
               {{true, true}, 1620},
               {{false}, 2500},
               {{false, true}, 2250},
               {std::vector<bool>(40, true), 500},
               {std::vector<bool>(40, false), 5000},
               {{true, false}, 2250}};
  for (const Case& c : cases) {
    RecognitionTimer timer;
    for (bool a : c.answers) timer.answered(a);
    EXPECT_EQ(timer.limit(), milliseconds(c.limitAfter)) << c.answers.size();
  }
}

TEST(RecognitionTimer, ReactionTimesAreKeptPerCharacterAndTheSlowestMedianComesFirst) {
  std::string kept;
  for (long ms : {300, 500, 400}) kept = addReaction(kept, 'E', milliseconds(ms));
  for (long ms : {900, 700}) kept = addReaction(kept, 'Q', milliseconds(ms));
  kept = addReaction(kept, 0xB2, milliseconds(-20));  // a key before the end of the sound counts as 0
  const std::vector<ReactionFigures> slowest = slowestByMedian(kept + "zz 5\nbroken\n");
  ASSERT_EQ(slowest.size(), 3u);
  // With an even count the median is the mean of the middle two: 700 and 900 give 800.
  EXPECT_EQ(slowest[0], (ReactionFigures{"Q", milliseconds(800), 2}));
  EXPECT_EQ(slowest[1], (ReactionFigures{"E", milliseconds(400), 3}));
  EXPECT_EQ(slowest[2], (ReactionFigures{"\xB2", milliseconds(0), 1}));
  for (int n = 0; n < 80; ++n) kept = addReaction(kept, 'E', milliseconds(1000 + n));
  EXPECT_EQ(slowestByMedian(kept)[0].count, kReactionsKept) << "only the latest are kept";
  // All 80 new times would have a median near 1040; the higher figure shows that the oldest were
  // dropped. It also moves E ahead of Q.
  EXPECT_EQ(slowestByMedian(kept)[0].median, milliseconds(1055));
}

}  // namespace
}  // namespace tambril::material
