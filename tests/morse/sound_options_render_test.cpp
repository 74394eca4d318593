// The sound options in a rendered text: the length measured before rendering is the length
// rendered, with the ramp and the wider word gaps, whatever follows the last blank.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "morse/offline_render.h"
#include "pcm_analysis.h"

namespace tambril::morse {
namespace {

TEST(SoundOptionsRender, TheMeasuredLengthIsTheRenderedOne) {
  struct Case {
    const char* text;
    bool signals, pauses;
  };
  for (const Case c : {Case{"cq de ja1zz", true, false}, Case{"cq de ", false, false}, Case{"cq de ", true, false},
                       Case{"cq de ", false, true}, Case{" e  e ", false, false}}) {
    SCOPED_TRACE(::testing::Message() << "'" << c.text << "' signals " << c.signals << " pauses " << c.pauses);
    RenderSettings s;
    s.signals = c.signals;
    s.sound = {.rampStepWpm = 5, .rampEveryWords = 1, .extraWordUnits = 7};
    if (c.pauses) s.pauseAfterCharacter = std::chrono::milliseconds(800);
    const size_t rendered = testing::renderToVector(c.text, s).size();
    // A blank's extra rest is 0.6 s at the start speed; the output adds a few frames of lead-in.
    EXPECT_NEAR(static_cast<double>(rendered), notesSeconds(c.text, s) * s.sampleRate, 0.01 * s.sampleRate);
  }
}

}  // namespace
}  // namespace tambril::morse
