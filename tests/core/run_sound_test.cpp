// The sound settings reach the sound through the core: every run the core opens, whatever
// starts it, takes the tone shape and the band of the settings as they are at its start.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/keyboard_modes.h"
#include "app/playback.h"
#include "app/sentences.h"
#include "trainer_fixture.h"

namespace tambril::testing {
namespace {

constexpr unsigned char kEnter = 13;

TEST(RunSound, EveryRunOpensWithTheSettingsAsTheyAreAtItsStart) {
  struct Case {
    const char* name;
    std::function<void(TrainerRig&)> play;
  };
  const Case cases[] = {
      {"a text", [](TrainerRig& rig) {
         rig.s.practiceText = "E T";
         CWSOUND(rig.core);
       }},
      {"a key of mode 4", [](TrainerRig& rig) {
         rig.s.practiceMode = Mode::KeyLearning;
         rig.host.key('e');
         rig.host.key(kEnter, rig.host.elapsed() + std::chrono::seconds(5));
         keyLearning(rig.core);
       }},
      {"a question of mode 5", [](TrainerRig& rig) {
         rig.s.practiceMode = Mode::Answering;
         rig.host.key('e');
         rig.host.key(kEnter, rig.host.elapsed() + std::chrono::seconds(5));
         answering(rig.core);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrainerRig rig;
    DATALOAD(rig.core);
    for (const double snr : {6.0, 14.0}) {
      // Changed between two runs, as in the settings dialog: the next run has the new settings.
      rig.preferences.tone = {.volume = snr / 20, .riseSeconds = 0.008};
      rig.preferences.band.snrDb = snr;
      rig.soundCalls.clear();
      c.play(rig);
      ASSERT_FALSE(rig.soundCalls.openedWith.empty());
      for (const morse::RunSound& opened : rig.soundCalls.openedWith)
        EXPECT_EQ(opened, (morse::RunSound{rig.preferences.tone, rig.preferences.band})) << snr;
    }
  }
}

}  // namespace
}  // namespace tambril::testing
