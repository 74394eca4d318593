// Head copy on the scripted host: the word sounds, the pause passes with nothing shown, then the
// word is shown, or typed and judged.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/head_copy.h"
#include "app/store_progress_log.h"
#include "stored_answers.h"
#include "material/material_file.h"
#include "material_fixture.h"
#include "morse/language.h"

namespace tambril::testing {
namespace {

struct HeadCopyRig : TrainerRig {
  HeadCopyRig() : TrainerRig(Options{.seed = 4, .programDir = kShippedMaterial.string(), .progress = &log}),
                  log("progress.sqlite", nullptr) {}
  StoreProgressLog log;
};

TEST(HeadCopy, TheWordIsShownOnlyAfterThePauseAndATypedCopyIsJudged) {
  ScopedCurrentDir dir;
  ScopedDataHome data(dir.path() / "data");
  HeadCopyRig rig;
  const std::vector<material::MaterialLine> list =
      material::loadMaterial("cw_abbreviations.txt", {kShippedMaterial}, morse::kEuropean).material.value().lines;
  // CW abbreviations, a pause of 4 s, typed, three of them; the second copied wrong.
  rig.host.answerChoices({std::map<size_t, int>{{0, 2}, {1, 4}, {2, 1}, {3, 3}}});
  size_t seen = 0;
  std::vector<std::string> heard;
  std::vector<double> waited;  // seconds from the end of the word's sound to the copy asked for
  rig.host.onIdle = [&] {
    const auto all = rig.sound.schedule();
    if (all.size() == seen) return;
    const std::string elements = heardElements({all.begin() + static_cast<long>(seen), all.end()}, 140);
    seen = all.size();
    auto word = std::ranges::find_if(list, [&](const auto& l) { return elementsOfText(l.text, morse::kEuropean) == elements; });
    ASSERT_NE(word, list.end()) << elements;
    heard.push_back(word->text);
    const auto lastTone = std::ranges::find_if(all.rbegin(), all.rend(), [](const auto& n) { return n.value != 0; });
    waited.push_back(static_cast<double>(rig.host.elapsedFrames(kTestSampleRate) - lastTone->endFrame) / kTestSampleRate);
    EXPECT_EQ(rig.host.textOf("Text10"), " ") << "nothing shown while the word is recalled";
    rig.host.keys((heard.size() == 2 ? word->text + "X" : word->text) + "\r", rig.host.elapsed());
  };
  HEADCOPY_ON(rig.core);
  ASSERT_EQ(heard.size(), 3u);
  // From the last tone: the word's last character gap (3 units), then the pause.
  for (double s : waited) EXPECT_NEAR(s, 4.0 + 3 * 12.0 / 140, 1.0 / kTestSampleRate) << "the pause counts from the end of the sound";
  const std::vector<std::string>& shown = rig.host.textHistory("Text10");
  EXPECT_NE(std::ranges::find(shown, sj("○ ") + heard[0]), shown.end());
  EXPECT_NE(std::ranges::find(shown, sj("× ") + heard[1] + sj("  入力: ") + heard[1] + "X"), shown.end());
  ASSERT_EQ(rig.host.boxes().size(), 1u);
  EXPECT_EQ(text::utf8(rig.host.boxes()[0].text), "3個中2正解");
  int extra = 0;
  for (const progress::Answer& a : storedAnswers(rig.log)) {
    EXPECT_EQ(a.source, progress::Source::HeadCopy);
    extra += a.verdict == progress::Verdict::Extra;
  }
  EXPECT_EQ(extra, 1);
}

TEST(HeadCopy, WithoutTypingEachWordIsShownAfterItsPauseUntilTheNextIsRecalledAndEscEnds) {
  ScopedCurrentDir dir;
  ScopedDataHome data(dir.path() / "data");
  HeadCopyRig rig;
  rig.host.answerChoices({std::map<size_t, int>{{0, 0}, {1, 2}, {3, 50}}});
  // Esc after some calls: a call lasts 10 s at most with its pause.
  rig.host.key(27, std::chrono::seconds(40));
  // The last call shown stays while the next sounds, and never while a call is recalled.
  int shownWhileSounding = 0, shownWhileRecalled = 0;
  rig.host.onWait = [&](Clock::time_point) {
    const auto all = rig.sound.schedule();
    const auto lastTone = std::ranges::find_if(all.rbegin(), all.rend(), [](const auto& n) { return n.value != 0; });
    if (lastTone == all.rend()) return;
    const bool shown = rig.host.textOf("Text10").rfind(sj("→ "), 0) == 0;
    const int64_t now = rig.host.elapsedFrames(kTestSampleRate);
    if (now < lastTone->endFrame) shownWhileSounding += shown;
    // The pause begins after the call's last gap of 3 units.
    else if (now >= lastTone->endFrame + 3 * kTestSampleRate * 12 / 140 && now < lastTone->endFrame + 2 * kTestSampleRate)
      shownWhileRecalled += shown;
  };
  HEADCOPY_ON(rig.core);
  EXPECT_GT(shownWhileSounding, 0);
  EXPECT_EQ(shownWhileRecalled, 0);
  const std::vector<std::string>& shown = rig.host.textHistory("Text10");
  const auto calls = std::ranges::count_if(shown, [](const std::string& s) { return s.rfind(sj("→ "), 0) == 0; });
  EXPECT_GE(calls, 4);
  EXPECT_LT(calls, 20);
  EXPECT_TRUE(rig.host.boxes().empty());
  EXPECT_EQ(static_cast<int64_t>(storedAnswers(rig.log).size()), 0);
}

}  // namespace
}  // namespace tambril::testing
