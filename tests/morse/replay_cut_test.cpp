// A cut in the rendered sound (a suspended sink dropped what it had buffered): the character that
// was cut sounds again whole after a word space, the ones heard before it stay as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "morse/code_table.h"
#include "morse/voice_service.h"
#include "pcm_analysis.h"
#include "pulled_voice.h"

namespace tambril::morse::replay_cut_test {
namespace {

constexpr int kRate = 48000;
constexpr int kTempo = 140;
constexpr int64_t kUnit = int64_t{kRate} * 12 / kTempo;

class ReplayCutTest : public ::testing::Test {
 protected:
  ReplayCutTest() {
    voice.openSound();
    voice.setTempo(kTempo);
  }

  // One character's notes, started as the core starts them (after the last one's stop).
  void queue(const std::string& character) {
    voice.stopSound();
    for (const NoteSpec& n : notesFor(character, kEuropean, 33)) voice.setVoiceNote(1, n.value, n.length, 1);
    voice.startSound();
  }

  // Renders up to frame `end` into pcm, in blocks as an output would.
  void renderTo(int64_t end) {
    while (voice.playedFrames() < end) {
      const size_t n = static_cast<size_t>(std::min<int64_t>(1000, end - voice.playedFrames()));
      pcm.resize(pcm.size() + n);
      voice.render(pcm.data() + pcm.size() - n, n);
    }
  }

  std::vector<ScheduledNote> tones() {
    std::vector<ScheduledNote> out;
    for (const ScheduledNote& n : voice.schedule())
      if (n.value > 0) out.push_back(n);
    return out;
  }

  testing::PulledVoice voice{kRate};
  std::vector<int16_t> pcm;
};

TEST_F(ReplayCutTest, TheCutCharacterSoundsAgainWholeAfterAWordSpace) {
  queue("E");
  renderTo(3 * kUnit);  // E, then into its final silence
  queue("A");           // joins E's last silence
  const std::vector<ScheduledNote> before = tones();
  ASSERT_EQ(before.size(), 3u);
  const ScheduledNote dash = before[2];
  renderTo(dash.startFrame + kUnit);
  const int64_t frontier = voice.playedFrames();

  voice.replayCut(dash.startFrame + kUnit / 2);  // heard half of A's dash

  const std::vector<ScheduledNote> after = tones();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0], before[0]) << "E was heard whole and stays";
  const int64_t shift = after[1].startFrame - before[1].startFrame;
  EXPECT_EQ(after[1].startFrame, frontier + Synth(kRate).maxHalfRamp() + int64_t{kRate} * 12 * 7 / kTempo);
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(after[i].startFrame, before[i].startFrame + shift);
    EXPECT_EQ(after[i].endFrame, before[i].endFrame + shift);
  }
  EXPECT_GT(voice.countVoiceNotes(1), 0) << "the run waits for the replayed character";

  // What is rendered from the cut on: silence, then A whole and exactly on its new edges.
  renderTo(after[2].endFrame + 2 * kUnit);
  const std::vector<int16_t> rest(pcm.begin() + frontier, pcm.end());
  const testing::Edges edges = testing::halfAmplitudeEdges(rest, kRate, noteFrequencyHz(33));
  ASSERT_EQ(edges.rises.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(edges.rises[i], double(after[i + 1].startFrame - frontier), 0.5);
    EXPECT_NEAR(edges.falls[i], double(after[i + 1].endFrame - frontier), 0.5);
  }
}

TEST_F(ReplayCutTest, NothingMovesWhenNoToneWasCut) {
  struct Case {
    const char* what;
    int64_t renderedTo, heard;  // frames after the start of E's dot
  };
  const Case cases[] = {
      {"everything was heard", 2 * kUnit, 2 * kUnit},
      {"only E's final silence was lost", 3 * kUnit, kUnit + kUnit / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::PulledVoice fresh{kRate};
    fresh.openSound();
    for (const NoteSpec& n : notesFor("E", kEuropean, 33)) fresh.setVoiceNote(1, n.value, n.length, 1);
    fresh.startSound();
    const int64_t start = fresh.schedule().front().startFrame;
    std::vector<int16_t> block(static_cast<size_t>(start + c.renderedTo));
    fresh.render(block.data(), block.size());
    const std::vector<ScheduledNote> before = fresh.schedule();
    fresh.replayCut(start + c.heard);
    EXPECT_EQ(fresh.schedule(), before);
  }
}

TEST_F(ReplayCutTest, ACharacterNotYetRenderedIsNotMoved) {
  queue("E");
  renderTo(kUnit / 2);  // the dot has begun; the heard frame is before it
  const std::vector<ScheduledNote> before = voice.schedule();
  voice.replayCut(0);
  const std::vector<ScheduledNote> after = voice.schedule();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_GT(after[0].startFrame, before[0].startFrame) << "the dot had begun: it plays again";

  testing::PulledVoice untouched{kRate};
  untouched.openSound();
  for (const NoteSpec& n : notesFor("E", kEuropean, 33)) untouched.setVoiceNote(1, n.value, n.length, 1);
  untouched.startSound();
  const std::vector<ScheduledNote> queued = untouched.schedule();
  untouched.replayCut(0);  // nothing rendered at all
  EXPECT_EQ(untouched.schedule(), queued);
}

}  // namespace
}  // namespace tambril::morse
