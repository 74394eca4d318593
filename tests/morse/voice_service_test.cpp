#include "morse/voice_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "morse/code_table.h"
#include "morse/null_output.h"
#include "pcm_analysis.h"
#include "pulled_voice.h"

namespace tambril::morse::voice_service_test {
namespace {

using namespace std::chrono_literals;

constexpr int kRate = 48000;
constexpr int64_t kLookaheadFrames = kRate * 150 / 1000;
constexpr int64_t kBeepFrames = kRate / 10, kBeepGapFrames = kRate / 10;

// Moves `clock` on until the count is 0: by `pollFrames` at a time or, with 0, to the next change
// the service names. A failure instead of an endless loop when the count never gets there.
void waitUntilCountZero(SoundService& voice, int64_t& clock, int64_t pollFrames) {
  for (int polls = 0; polls < 100000; ++polls) {
    const NotesLeft left = voice.notesLeft(1);
    if (left.count() == 0) return;
    const int64_t step = pollFrames ? pollFrames : left.untilChange().count() * kRate / 1'000'000'000;
    if (step <= 0) break;
    clock += step;
  }
  ADD_FAILURE() << "the count does not reach 0";
}

// Renders in blocks until the count is 0; a failure instead of an endless loop when it never is.
template <typename Voice>
void renderUntilCountZero(Voice& voice, std::vector<int16_t>& block) {
  for (int blocks = 0; blocks < 100000 && voice.countVoiceNotes(1) != 0; ++blocks)
    voice.render(block.data(), block.size());
  ASSERT_EQ(voice.countVoiceNotes(1), 0);
}

// A voice service rendered up to a virtual clock that the test moves.
class VoiceServiceTest : public ::testing::Test {
 protected:
  void queue(const std::string& character, Language language = kEuropean) {
    for (const NoteSpec& n : notesFor(character, language, 33)) voice.setVoiceNote(1, n.value, n.length, 1);
  }

  // When the count next drops, in frames.
  int64_t framesUntilChange() { return voice.notesLeft(1).untilChange().count() * kRate / 1'000'000'000; }

  // Plays one character as the core does: queue, start, wait until the count is 0 (waking every
  // `pollFrames`, or exactly when the count changes with 0), stop.
  void play(const std::string& character, int64_t pollFrames = 0) {
    queue(character);
    voice.startSound();
    waitUntilCountZero(voice, now, pollFrames);
    voice.stopSound();
  }

  int64_t now = 0;
  testing::PulledVoice voice{kRate, [this] { return now; }};
};

// The schedule has no hole and no overlap from its first note to its last.
void expectContiguous(const std::vector<ScheduledNote>& notes) {
  for (size_t i = 1; i < notes.size(); ++i)
    ASSERT_EQ(notes[i].startFrame, notes[i - 1].endFrame) << "note " << i;
}

TEST_F(VoiceServiceTest, NotesQueuedWhileClosedAreDropped) {
  queue("E");
  voice.startSound();
  EXPECT_EQ(voice.countVoiceNotes(1), 0);
  voice.openSound();
  voice.closeSound();
  queue("E");
  voice.startSound();
  EXPECT_EQ(voice.countVoiceNotes(1), 0);
  EXPECT_TRUE(voice.schedule().empty());
  EXPECT_EQ(voice.notesLeft(1).untilChange().count(), 0);
}

TEST_F(VoiceServiceTest, CountDropsNoteByNoteAndEndsWithinTheLookahead) {
  struct Case { int tempo; double finalSilence; };
  // The final silence lasts 2 units; at 1000 it is shorter than the lookahead.
  for (const Case& c : {Case{32, 36000}, Case{140, 8228.57}, Case{1000, 1152}}) {
    SCOPED_TRACE(c.tempo);
    now += kRate;  // well after anything before
    voice.openSound();
    voice.setVoiceAccent(1, c.tempo, 255, 1, 200);
    queue("E");
    EXPECT_EQ(voice.countVoiceNotes(1), 3) << "waiting for startSound";
    voice.startSound();
    const std::vector<ScheduledNote> s = voice.schedule();
    ASSERT_GE(s.size(), 3u);
    const ScheduledNote dot = s[s.size() - 3], last = s.back();
    EXPECT_NEAR(last.endFrame - last.startFrame, c.finalSilence, 1.0);
    EXPECT_GT(dot.startFrame, now);
    now = dot.endFrame - 1;
    EXPECT_EQ(voice.countVoiceNotes(1), 3);
    now = dot.endFrame;
    EXPECT_EQ(voice.countVoiceNotes(1), 2);
    const int64_t zeroAt = std::max(last.startFrame, last.endFrame - kLookaheadFrames);
    now = zeroAt - 1;
    EXPECT_EQ(voice.countVoiceNotes(1), zeroAt == last.startFrame ? 2 : 1);
    now = zeroAt;
    EXPECT_EQ(voice.countVoiceNotes(1), 0);
    voice.stopSound();
    voice.closeSound();
  }
}

TEST_F(VoiceServiceTest, UntilCountChangesNamesTheExactFrame) {
  voice.openSound();
  voice.setVoiceAccent(1, 140, 255, 1, 200);
  queue("@");
  voice.startSound();
  int count = voice.countVoiceNotes(1);
  EXPECT_EQ(count, 36);
  int wakeups = 0;
  while (count != 0) {
    const int64_t frames = framesUntilChange();
    ASSERT_GT(frames, 0);
    now += frames - 1;
    ASSERT_EQ(voice.countVoiceNotes(1), count) << "one frame early";
    now += 1;
    const int next = voice.countVoiceNotes(1);
    ASSERT_LT(next, count) << "on time";
    count = next;
    ++wakeups;
  }
  EXPECT_EQ(wakeups, 36);  // one per note, the last one at the lookahead
}

TEST_F(VoiceServiceTest, EveryWaitEndsOnTheFrameWhereTheCountChanges) {
  // Frame by frame through a character and its end: while notes are left, the wait is never zero
  // and lasts exactly up to the next frame whose count differs. From tempo 160 on the lookahead
  // point falls on the start of the final silence; a rest may end the character instead.
  struct Case { int tempo; std::chrono::milliseconds rest; };
  for (const Case& c : {Case{32, 0ms}, Case{140, 0ms}, Case{160, 0ms}, Case{255, 0ms}, Case{1000, 0ms},
                        Case{140, 800ms}, Case{140, 150ms}, Case{255, 1ms}}) {
    SCOPED_TRACE(std::to_string(c.tempo) + " " + std::to_string(c.rest.count()));
    now += kRate;
    voice.openSound();
    voice.setVoiceAccent(1, c.tempo, 255, 1, 200);
    queue("A");
    if (c.rest.count() > 0) voice.setVoiceRest(1, c.rest);
    voice.startSound();
    const int64_t from = now;
    std::vector<NotesLeft> left;
    for (; left.empty() || left.back().count() > 0; ++now) left.push_back(voice.notesLeft(1));
    ASSERT_EQ(left.front().count(), c.rest.count() > 0 ? 6 : 5);
    int64_t change = static_cast<int64_t>(left.size()) - 1;  // the first frame of the next count
    for (int64_t f = change - 1; f >= 0; --f) {
      if (left[f].count() != left[f + 1].count()) change = f + 1;
      ASSERT_GT(left[f].untilChange().count(), 0) << "frame " << from + f;
      ASSERT_EQ(left[f].untilChange().count() * kRate / 1'000'000'000, change - f) << "frame " << from + f;
    }
    voice.stopSound();
    voice.closeSound();
  }
}

TEST_F(VoiceServiceTest, ARestLastsExactlyItsLengthAndEndsTheCharacterLikeItsSilence) {
  voice.openSound();
  queue("E");
  voice.setVoiceRest(1, 800ms);
  voice.startSound();
  queue("E");  // started: joins at once, after the rest
  const std::vector<ScheduledNote> s = voice.schedule();
  ASSERT_EQ(s.size(), 7u);
  expectContiguous(s);
  EXPECT_EQ(s[3].value, 0);
  EXPECT_EQ(s[3].endFrame - s[3].startFrame, 38400);
  // The tempo does not matter, and the exact time goes on across it: E's four units at 140 are
  // 16457 1/7 frames, so the second dot starts at the nearest frame of 16457 1/7 + 38400.
  EXPECT_EQ(s[4].startFrame - s[0].startFrame, 54857);
}

TEST_F(VoiceServiceTest, BeepsFollowTheLastNoteAndTheNotesQueuedAfterThemFollowTheBeeps) {
  voice.openSound();
  play("E");
  voice.closeSound();
  const int64_t endOfE = voice.scheduledEndFrame();
  ASSERT_LT(now, endOfE) << "the final silence is still sounding";
  EXPECT_TRUE(voice.beep());
  EXPECT_TRUE(voice.beep());
  EXPECT_EQ(voice.countVoiceNotes(1), 0) << "beeps are no voice notes";
  voice.openSound();
  queue("E");
  voice.startSound();

  const std::vector<FrameSpan> beeps = voice.beepSchedule();
  ASSERT_EQ(beeps.size(), 2u);
  const int64_t margin = Synth(kRate).maxHalfRamp();
  EXPECT_EQ(beeps[0].start, endOfE + margin) << "its rising ramp starts as the silence ends";
  for (const FrameSpan& b : beeps) EXPECT_EQ(b.end - b.start, kBeepFrames);
  EXPECT_EQ(beeps[1].start, beeps[0].end + kBeepGapFrames);
  EXPECT_EQ(voice.schedule()[3].startFrame, beeps[1].end + kBeepGapFrames);
  EXPECT_EQ(voice.untilQueueEnds().count() * kRate / 1'000'000'000, voice.scheduledEndFrame() - now);
}

TEST_F(VoiceServiceTest, ABeepAskedForWhileTheSoundIsOpenWaitsUntilItIsClosed) {
  voice.openSound();
  queue("E");
  voice.startSound();
  EXPECT_TRUE(voice.beep());
  EXPECT_EQ(voice.countVoiceNotes(1), 3);
  waitUntilCountZero(voice, now, 0);
  voice.stopSound();
  queue("T");  // the next character joins as if there were no beep
  voice.startSound();
  waitUntilCountZero(voice, now, 0);
  voice.stopSound();
  expectContiguous(voice.schedule());
  EXPECT_TRUE(voice.beepSchedule().empty());
  voice.closeSound();
  const std::vector<FrameSpan> beeps = voice.beepSchedule();
  ASSERT_EQ(beeps.size(), 1u);
  EXPECT_GT(beeps[0].start, voice.schedule().back().endFrame);
}

TEST_F(VoiceServiceTest, CharactersJoinSeamlesslyOnTheExactTimeline) {
  // However late within the lookahead the core wakes, each character goes on at the end of the
  // last one, and every boundary is the nearest frame of the exact sum.
  for (int64_t poll : {int64_t{0}, int64_t{kRate / 1000}, int64_t{kRate / 50}, int64_t{kRate / 10}}) {
    SCOPED_TRACE(poll);
    int64_t clock = 0;
    testing::PulledVoice fresh(kRate, [&] { return clock; });
    fresh.openSound();
    fresh.setVoiceAccent(1, 140, 255, 1, 200);
    int64_t units = 0;  // exact time in units of 12/140 s
    std::vector<int64_t> expectedEnds;
    for (char c : std::string("PARIS CQ 73")) {
      for (const NoteSpec& n : notesFor(std::string(1, c), kEuropean, 33)) {
        fresh.setVoiceNote(1, n.value, n.length, 1);
        units += 30 / n.length;
        expectedEnds.push_back(units);
      }
      fresh.startSound();
      waitUntilCountZero(fresh, clock, poll);
      fresh.stopSound();
    }
    const std::vector<ScheduledNote> s = fresh.schedule();
    ASSERT_EQ(s.size(), expectedEnds.size());
    expectContiguous(s);
    const int64_t origin = s.front().startFrame;
    for (size_t i = 0; i < s.size(); ++i)
      ASSERT_EQ(s[i].endFrame, origin + (2 * expectedEnds[i] * kRate * 12 + 140) / 280) << "note " << i;
  }
}

TEST_F(VoiceServiceTest, ACoreLaterThanTheLookaheadStartsAfresh) {
  voice.openSound();
  play("E", kRate / 2);  // waking every 500 ms misses the whole 171 ms final silence
  const int64_t endOfE = voice.scheduledEndFrame();
  ASSERT_GT(now, endOfE);
  queue("E");
  voice.startSound();
  const ScheduledNote first = voice.schedule()[3];
  EXPECT_GT(first.startFrame, now);
  EXPECT_LE(first.startFrame - now, kRate / 100) << "a small margin only";
}

TEST_F(VoiceServiceTest, NotesQueuedWhileStartedJoinAtOnce) {
  voice.openSound();
  queue("E");
  voice.startSound();
  queue("T");  // no startSound: the queue is already playing
  EXPECT_EQ(voice.countVoiceNotes(1), 6);
  EXPECT_EQ(voice.schedule().size(), 6u);
  expectContiguous(voice.schedule());
}

TEST_F(VoiceServiceTest, StopSoundDropsWhatHasNotStarted) {
  voice.openSound();
  queue("0");
  voice.startSound();
  const ScheduledNote dash = voice.schedule().front();
  now = dash.startFrame + 100;
  voice.stopSound();
  EXPECT_EQ(voice.countVoiceNotes(1), 1) << "the dash sounding keeps its length";
  EXPECT_EQ(voice.schedule(), std::vector<ScheduledNote>{dash});
  EXPECT_EQ(voice.scheduledEndFrame(), dash.endFrame);
  // What follows goes on at the end of what was kept.
  queue("E");
  voice.startSound();
  expectContiguous(voice.schedule());
  voice.stopSound();
  EXPECT_EQ(voice.schedule().size(), 1u);
  // Staged notes go too.
  queue("E");
  voice.stopSound();
  voice.startSound();
  EXPECT_EQ(voice.schedule().size(), 1u);
  EXPECT_EQ(voice.countVoiceNotes(1), 1);
}

TEST_F(VoiceServiceTest, TheCountTellsHowManyNotesTheLastStopDroppedOnceItHasTakenEffect) {
  voice.openSound();
  EXPECT_EQ(voice.notesLeft(1).droppedByStop(), -1) << "no stop yet";
  queue("0");  // five dashes, the gaps between them and the silence after them
  voice.startSound();
  const std::vector<ScheduledNote> placed = voice.schedule();
  ASSERT_GE(placed.size(), 10u);
  // Stopped inside the second dash: the first three notes have begun, those after them go.
  now = placed[2].startFrame + 100;
  voice.stopSound();
  EXPECT_EQ(voice.notesLeft(1).droppedByStop(), static_cast<int>(placed.size()) - 3);
  // Stopped once every note had begun: nothing is dropped.
  queue("E");
  voice.startSound();
  now = voice.schedule().back().startFrame + 1;
  voice.stopSound();
  EXPECT_EQ(voice.notesLeft(1).droppedByStop(), 0);
}

TEST_F(VoiceServiceTest, CloseSoundLetsTheSoundingNoteEndAndCountsZero) {
  voice.openSound();
  queue("T");
  voice.startSound();
  const ScheduledNote dash = voice.schedule().front();
  now = dash.startFrame + 1;
  voice.closeSound();
  EXPECT_EQ(voice.countVoiceNotes(1), 0);
  EXPECT_EQ(voice.schedule(), std::vector<ScheduledNote>{dash});
  voice.openSound();
  queue("T");
  voice.startSound();
  EXPECT_EQ(voice.schedule()[1].startFrame, dash.endFrame);
}

TEST_F(VoiceServiceTest, AccentGovernsTheNotesQueuedAfterIt) {
  voice.openSound();
  voice.setVoiceAccent(1, 140, 255, 1, 200);
  voice.setVoiceNote(1, 33, 30, 1);
  voice.setVoiceAccent(1, 70, 255, 1, 200);
  voice.setVoiceNote(1, 33, 30, 1);
  voice.setVoiceAccent(1, 0, 255, 1, 200);       // refused: 70 stays
  voice.setVoiceAccent(2, 280, 255, 1, 200);     // another voice: refused
  voice.setVoiceNote(1, 0, 30, 1);
  voice.startSound();
  const std::vector<ScheduledNote> s = voice.schedule();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].endFrame - s[0].startFrame, 4114);
  EXPECT_EQ(s[1].endFrame - s[1].startFrame, 8229);
  EXPECT_EQ(s[2].endFrame - s[2].startFrame, 8228);  // the exact sum rounds down here
}

TEST_F(VoiceServiceTest, InvalidNotesAreRefused) {
  voice.openSound();
  voice.setVoiceNote(2, 33, 30, 1);
  voice.setVoiceNote(1, -1, 30, 1);
  voice.setVoiceNote(1, 33, 0, 1);
  voice.setVoiceNote(1, 33, 256, 1);
  voice.setVoiceNote(1, 33, 30, 4);
  voice.setVoiceRest(2, 800ms);
  for (auto rest : {0ms, -1ms, 3600001ms}) voice.setVoiceRest(1, rest);
  voice.startSound();
  EXPECT_EQ(voice.countVoiceNotes(1), 0);
  EXPECT_EQ(voice.countVoiceNotes(2), 0);
  EXPECT_TRUE(voice.schedule().empty());
}

TEST(VoiceServiceRender, RenderedFramesAreThePositionAndNeverRescheduled) {
  testing::PulledVoice voice(kRate);
  std::vector<int16_t> block(960);
  voice.render(block.data(), block.size());
  EXPECT_EQ(voice.playedFrames(), 960);
  voice.openSound();
  for (const NoteSpec& n : notesFor("E", kEuropean, 33)) voice.setVoiceNote(1, n.value, n.length, 1);
  voice.startSound();
  const ScheduledNote dot = voice.schedule().front();
  // Its ramp starts after the frames already rendered.
  EXPECT_GE(dot.startFrame - Synth(kRate).maxHalfRamp(), 960);
  int blocks = 0;
  for (; blocks < 1000 && voice.countVoiceNotes(1) != 0; ++blocks) voice.render(block.data(), block.size());
  ASSERT_EQ(voice.countVoiceNotes(1), 0);
  const int64_t zeroAt = voice.schedule().back().endFrame - kLookaheadFrames;
  EXPECT_GE(voice.playedFrames(), zeroAt);
  EXPECT_LT(voice.playedFrames() - 960, zeroAt);
  EXPECT_GT(blocks, 0);
}

TEST(NullOutput, RendersOnFromThePositionNeverAheadOfTheWallClockAndKeepsTheJoins) {
  testing::PulledVoice voice(kRate);
  std::vector<int16_t> block(960);
  auto queue = [&](const char* c) {
    for (const NoteSpec& n : notesFor(c, kEuropean, 33)) voice.setVoiceNote(1, n.value, n.length, 1);
    voice.startSound();
  };
  voice.openSound();
  queue("P");
  for (int i = 0; i < 10; ++i) voice.render(block.data(), block.size());
  const int64_t at = voice.playedFrames();
  ASSERT_EQ(at, 9600);

  using Clock = std::chrono::steady_clock;
  const Clock::time_point before = Clock::now();
  {
    const NullOutput null(voice.voice());
    // Polled with a deadline: a null output that never renders fails instead of hanging.
    while (voice.voice().playedFrames() < at + kRate / 10 && Clock::now() - before < 10s) std::this_thread::yield();
  }
  const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - before);
  const int64_t rendered = voice.voice().playedFrames() - at;
  EXPECT_GE(rendered, kRate / 10);
  EXPECT_LE(rendered, elapsed.count() * kRate / 1'000'000) << "ahead of the wall clock";

  // The test renders on from there: the count still reaches 0 and the next character joins.
  renderUntilCountZero(voice, block);
  voice.stopSound();
  queue("A");
  expectContiguous(voice.schedule());
}

TEST(VoiceServiceRender, BeepsSoundAtTheirPitchBetweenTheCharactersAndNowhereElse) {
  // High beeps under an ordinary tone, low ones over a high tone: never alike.
  const std::map<int, double> beepHzOfToneNote{{33, 1760.0}, {42, 1760.0}, {43, 440.0}, {50, 440.0}};
  for (const auto& [toneNote, beepHz] : beepHzOfToneNote) {
    SCOPED_TRACE(toneNote);
    testing::PulledVoice voice(kRate);
    std::vector<int16_t> pcm;
    auto renderUntil = [&](int64_t frame) {
      const size_t from = pcm.size();
      pcm.resize(static_cast<size_t>(frame));
      voice.render(pcm.data() + from, pcm.size() - from);
    };
    auto play = [&, toneNote = toneNote](const char* c) {  // clang 14 captures no structured binding
      voice.openSound();
      for (const NoteSpec& n : notesFor(c, kEuropean, toneNote)) voice.setVoiceNote(1, n.value, n.length, 1);
      voice.startSound();
      while (voice.countVoiceNotes(1) != 0) renderUntil(static_cast<int64_t>(pcm.size()) + 480);
      voice.stopSound();
      voice.closeSound();
    };
    play("T");
    voice.beep();
    voice.beep();
    play("T");
    renderUntil(voice.scheduledEndFrame());

    // Silence outside the tones and the beeps, each sounding from half a ramp before its edge.
    const int half = Synth(kRate).maxHalfRamp();
    std::vector<FrameSpan> sounding = voice.beepSchedule();
    for (const ScheduledNote& n : voice.schedule())
      if (n.value != 0) sounding.push_back({n.startFrame, n.endFrame});
    for (size_t n = 0; n < pcm.size(); ++n) {
      const auto f = static_cast<int64_t>(n);
      const bool inside = std::any_of(sounding.begin(), sounding.end(), [&](const FrameSpan& s) {
        return f >= s.start - half && f < s.end + half;
      });
      if (!inside) {
        ASSERT_EQ(pcm[n], 0) << "frame " << n;
      }
    }
    // The beeps alone: their pitch, and their edges at half amplitude on the nominal frames.
    const std::vector<FrameSpan> beeps = voice.beepSchedule();
    ASSERT_EQ(beeps.size(), 2u);
    const int64_t from = beeps[0].start - 2000;
    const std::vector<int16_t> slice(pcm.begin() + from, pcm.begin() + beeps[1].end + 2000);
    int crossings = 0;
    for (int64_t n = beeps[0].start + 1; n < beeps[0].end; ++n) crossings += pcm[n - 1] < 0 && pcm[n] >= 0;
    EXPECT_NEAR(crossings, beepHz / 10, 1.0);
    const testing::Edges edges = testing::halfAmplitudeEdges(slice, kRate, beepHz);
    ASSERT_EQ(edges.rises.size(), 2u);
    ASSERT_EQ(edges.falls.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_NEAR(edges.rises[i] + from, beeps[i].start, 0.5);
      EXPECT_NEAR(edges.falls[i] + from, beeps[i].end, 0.5);
    }
  }
}

TEST(VoiceServiceRender, NotesOnTheirWayToTheRendererCountAndTheCoreWakesWithinTheMargin) {
  VoiceService voice(kRate);
  testing::ScheduleRecorder record(voice);
  voice.openSound();
  for (const NoteSpec& n : notesFor("E", kEuropean, 33)) voice.setVoiceNote(1, n.value, n.length, 1);
  voice.startSound();
  // Nothing has rendered: the notes are only sent, yet they count, and the wake is no later than
  // the earliest the dot can end (a margin after the position, 4114 2/7 frames long).
  const NotesLeft left = voice.notesLeft(1);
  EXPECT_EQ(left.count(), 3);
  EXPECT_EQ(left.untilChange().count() * kRate / 1'000'000'000, Synth(kRate).maxHalfRamp() + 4113);
  const int64_t lengthOfE = 4 * kRate * 12 / 140;
  EXPECT_GE(voice.untilQueueEnds().count() * kRate / 1'000'000'000, lengthOfE) << "a bound, never short";
  voice.stopSound();
  EXPECT_EQ(voice.countVoiceNotes(1), 3) << "until the stop has arrived too";
  EXPECT_TRUE(record.schedule().empty());
  voice.render(nullptr, 0);
  // Both applied at the same frame: the notes had not started, and the stop dropped them.
  EXPECT_EQ(voice.countVoiceNotes(1), 0);
  EXPECT_TRUE(record.schedule().empty());
  EXPECT_EQ(voice.untilQueueEnds().count(), 0);
}

TEST(VoiceServiceRender, MoreNotesThanTheQueuesHoldWaitTheirTurnAndAllJoin) {
  // Far more than the queue to the renderer and the renderer's notes hold, sent before any
  // rendering: none is lost, and each joins the one before.
  constexpr int kNotes = 3 * static_cast<int>(VoiceRenderer::kMaxCommands);
  testing::PulledVoice pulled(kRate);
  VoiceService& voice = pulled.voice();
  voice.openSound();
  voice.setVoiceAccent(1, 20000, 255, 1, 200);
  voice.startSound();
  for (int i = 0; i < kNotes; ++i) voice.setVoiceNote(1, i % 2 ? 0 : 33, 255, 0);
  EXPECT_EQ(voice.countVoiceNotes(1), kNotes);
  std::vector<int16_t> block(64);
  renderUntilCountZero(voice, block);
  const std::vector<ScheduledNote> s = pulled.schedule();
  ASSERT_EQ(s.size(), static_cast<size_t>(kNotes));
  expectContiguous(s);
}

TEST(VoiceServiceRender, ARecordStartedLaterLosesNothingToAStopOfNotesItWasNotToldOf) {
  VoiceService voice(kRate);
  testing::ScheduleRecorder record(voice);
  std::vector<int16_t> block(480);
  voice.openSound();
  for (const NoteSpec& n : notesFor("E", kEuropean, 33)) voice.setVoiceNote(1, n.value, n.length, 1);
  voice.startSound();
  renderUntilCountZero(voice, block);
  ASSERT_EQ(record.schedule().size(), 3u);  // all started
  voice.setScheduleListener(nullptr);
  for (const NoteSpec& n : notesFor("T", kEuropean, 33)) voice.setVoiceNote(1, n.value, n.length, 1);  // joins, untold
  voice.render(nullptr, 0);
  voice.setScheduleListener(&record);
  voice.stopSound();  // T has not started
  voice.render(nullptr, 0);
  EXPECT_EQ(record.schedule().size(), 3u);
}

}  // namespace
}  // namespace tambril::morse
