// The sound options over the practices of single items (head copy here, the others share it):
// a random tone for each item or one for the session, within the band, wider word gaps inside
// an item, and the window's tone back afterwards.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "app/head_copy.h"
#include "material_fixture.h"
#include "morse/sound_options.h"

namespace tambril::testing {
namespace {

using Tone = morse::SoundOptions::RandomTone;

TEST(ItemSound, TheSoundOptionsApplyToEachItemOrTheWholeSession) {
  struct Case {
    const char* name;
    Tone tone;
    int extraWordUnits;
  } cases[] = {{"a tone per item", Tone::PerGroup, 0}, {"one tone", Tone::PerRun, 0}, {"wider word gaps", Tone::Off, 4}};
  const double unit = kTestSampleRate * 12.0 / 140;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ScopedCurrentDir dir;
    ScopedDataHome data(dir.path() / "data");
    std::ofstream(dir.path() / "data" / "tambril" / "cw_abbreviations.txt") << "CQ DE\n";
    TrainerRig rig(Options{.seed = 8, .programDir = kShippedMaterial.string()});
    rig.preferences.sound.randomTone = k.tone;
    rig.preferences.sound.extraWordUnits = k.extraWordUnits;
    // A band the window's tone (698 Hz) is not in.
    rig.preferences.sound.toneLowHz = 500;
    rig.preferences.sound.toneHighHz = 650;
    const int16_t windowTone = rig.s.toneNote;
    // CW abbreviations, a recall pause of 3 s (35 units), not typed, 5 of them.
    rig.host.answerChoices({std::map<size_t, int>{{0, 2}, {1, 3}, {3, 5}}});
    HEADCOPY_ON(rig.core);
    EXPECT_EQ(rig.s.toneNote, windowTone);

    // The items apart by their pauses; in each, its tones and its longest gap.
    std::vector<std::set<int>> tones;
    std::vector<double> wordGaps;
    const morse::ScheduledNote* previous = nullptr;
    for (const morse::ScheduledNote& n : rig.sound.schedule()) {
      if (n.value == 0) continue;
      const double gap = previous ? (n.startFrame - previous->endFrame) / unit : 1e9;
      if (gap > 20) {
        tones.emplace_back();
        wordGaps.push_back(0);
      } else {
        wordGaps.back() = std::max(wordGaps.back(), gap);
      }
      tones.back().insert(n.value);
      previous = &n;
    }
    ASSERT_EQ(tones.size(), 5u);
    std::set<int> all;
    for (const std::set<int>& t : tones) {
      ASSERT_EQ(t.size(), 1u) << "one tone within an item";
      all.insert(*t.begin());
    }
    for (const int note : all) {
      const double hz = 110 * std::pow(2.0, (note - 1) / 12.0);
      if (k.tone == Tone::Off) EXPECT_EQ(note, windowTone);
      else EXPECT_TRUE(hz >= 500 && hz <= 650) << hz;
    }
    if (k.tone == Tone::PerGroup) {
      EXPECT_GT(all.size(), 1u);
    }
    if (k.tone == Tone::PerRun) {
      EXPECT_EQ(all.size(), 1u);
    }
    for (const double gap : wordGaps) EXPECT_NEAR(gap, 7 + k.extraWordUnits, 0.01);
  }
}

}  // namespace
}  // namespace tambril::testing
