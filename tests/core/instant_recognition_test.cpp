// Instant recognition on the scripted host: each character typed at a planned time after its
// last tone is heard; the reaction times kept are those times exactly, however deep the stream,
// the limit follows the answers, and a character not typed in time is missed.
#include <gtest/gtest.h>

#include <map>

#include "app/instant_recognition.h"
#include "app/sentences.h"
#include "app/store_progress_log.h"
#include "stored_answers.h"
#include "material/recognition_timer.h"
#include "material_fixture.h"
#include "morse/language.h"

namespace tambril::testing {
namespace {

// Each case on a stream of its own depth: a frame is heard that long after the output took it.
class InstantRecognition : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Latency, InstantRecognition, ::testing::Values(0, 180));

TEST_P(InstantRecognition, ReactionsAreTimedFromTheLastToneHeardAndTheLimitFollowsTheAnswers) {
  ScopedCurrentDir dir;
  ScopedDataHome data(dir.path() / "data");
  StoreProgressLog log("progress.sqlite", nullptr);
  TrainerRig rig(Options{.seed = 2, .programDir = {}, .progress = &log});
  rig.sound.setOutputLatency(std::chrono::milliseconds(GetParam()));
  DATALOAD(rig.core);
  rig.host.answerChoices({std::map<size_t, int>{{0, 10}}});
  struct Plan {
    int afterMs;  // -1: not typed
    bool right;
  };
  // Right, right, wrong, late (limit 1.62 s then), right, and right from there on.
  const std::vector<Plan> plan{{300, true}, {450, true}, {200, false}, {-1, false}, {100, true},
                               {250, true}, {250, true}, {250, true},  {250, true}, {250, true}};
  std::map<std::string, char> byCode;
  for (char ch = 'A'; ch <= 'Z'; ++ch) byCode[morse::elementsOf(std::string(1, ch), morse::kEuropean)] = ch;
  size_t seen = 0, answered = 0;
  std::vector<char> sent;
  rig.host.onWait = [&](Clock::time_point) {
    const auto all = rig.sound.schedule();
    if (all.size() == seen || answered >= plan.size()) return;
    const auto lastTone = std::ranges::find_if(all.rbegin(), all.rend(), [](const auto& n) { return n.value != 0; });
    if (rig.sound.playedFrames() < lastTone->endFrame) return;  // not yet handed to the stream
    const char ch = byCode.at(heardElements({all.begin() + static_cast<long>(seen), all.end()}, 140));
    seen = all.size();
    sent.push_back(ch);
    const Plan& p = plan[answered++];
    if (p.afterMs < 0) return;
    const auto toneEnd = std::chrono::duration_cast<Clock::duration>(
        std::chrono::nanoseconds(lastTone->endFrame * 1000000000LL / kTestSampleRate));
    const char key = p.right ? static_cast<char>(ch - 'A' + 'a') : (ch == 'E' ? 'T' : 'E');
    rig.host.key(static_cast<unsigned char>(key), toneEnd + std::chrono::milliseconds(p.afterMs));
  };
  INSTANT_ON(rig.core);
  ASSERT_EQ(sent.size(), plan.size());

  const std::vector<progress::Answer> answers = storedAnswers(log);
  ASSERT_EQ(answers.size(), plan.size());
  for (size_t n = 0; n < plan.size(); ++n) {
    EXPECT_EQ(answers[n].sent, std::string(1, sent[n]));
    EXPECT_EQ(answers[n].source, progress::Source::Instant);
    const progress::Verdict want =
        plan[n].afterMs < 0 ? progress::Verdict::Missed : plan[n].right ? progress::Verdict::Right : progress::Verdict::Wrong;
    EXPECT_EQ(answers[n].verdict, want) << n;
  }
  // Every reaction kept is the planned one, to the millisecond.
  std::map<std::string, std::vector<long>> planned;
  for (size_t n = 0; n < plan.size(); ++n)
    if (plan[n].afterMs >= 0) planned[std::string(1, sent[n])].push_back(plan[n].afterMs);
  for (const material::ReactionFigures& f : material::slowestByMedian(log.value(material::reactionsKey(morse::kEuropean)).value_or(""))) {
    auto times = planned.at(f.character);
    std::sort(times.begin(), times.end());
    EXPECT_EQ(f.count, times.size()) << f.character;
    const size_t m = times.size();
    EXPECT_EQ(f.median.count(), m % 2 ? times[m / 2] : (times[m / 2 - 1] + times[m / 2] + 1) / 2) << f.character;
  }
  // The limit shown before each character: 2.0, 1.8, 1.6 (1.62), 2.0 (2.02), 2.5 (2.52), ...
  const std::vector<std::string>& status = rig.host.textHistory("Text9");
  for (const char* shown : {" 瞬時認識 1/10  制限 2.0秒", " 瞬時認識 2/10  制限 1.8秒", " 瞬時認識 3/10  制限 1.6秒",
                            " 瞬時認識 4/10  制限 2.0秒", " 瞬時認識 5/10  制限 2.5秒"})
    EXPECT_NE(std::ranges::find(status, sj(shown)), status.end()) << shown;
  ASSERT_EQ(rig.host.boxes().size(), 1u);
  EXPECT_NE(text::utf8(rig.host.boxes()[0].text).find("10文字中8正解"), std::string::npos);
}

}  // namespace
}  // namespace tambril::testing
