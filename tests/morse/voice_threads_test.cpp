// The voice with its renderer on a second thread that runs far faster than real time: the core
// queues, stops and counts thousands of short runs while blocks of any size are being rendered.
// Whatever the interleaving, a run whose count reached 0 lost none of its notes to the stop that
// follows, a tone dropped by a stop never sounds, and what sounds is exactly the recorded tones,
// each whole. Under ThreadSanitizer this is also the check that the two threads share nothing but
// the queue and the published state.

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "morse/band_settings.h"
#include "morse/code_table.h"
#include "morse/synth.h"
#include "morse/timing.h"
#include "morse/voice_service.h"
#include "schedule_recorder.h"

namespace tambril::morse::voice_threads_test {
namespace {

constexpr int kRate = 48000;
constexpr int kTempo = 2000;  // short characters, so that a run is a few thousand frames
constexpr int kRuns = 2000;

// Renders as fast as it can, in blocks of random size, up to a random way past the last note.
class FreeRenderer {
 public:
  explicit FreeRenderer(VoiceService& voice) : voice_(voice), thread_([this] { run(); }) {}
  ~FreeRenderer() { stop(); }
  // Ends the thread; after it, pcm() is everything rendered.
  void stop() {
    done_.store(true);
    if (thread_.joinable()) thread_.join();
  }
  const std::vector<int16_t>& pcm() const { return pcm_; }

 private:
  void run() {
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> blockSize(1, 1500);
    std::uniform_int_distribution<int64_t> overrun(0, 3000);
    std::vector<int16_t> block(1500);
    while (!done_.load()) {
      if (voice_.playedFrames() < voice_.scheduledEndFrame() + overrun(random)) {
        const size_t n = blockSize(random);
        voice_.render(block.data(), n);
        pcm_.insert(pcm_.end(), block.begin(), block.begin() + static_cast<ptrdiff_t>(n));
      } else {
        voice_.render(nullptr, 0);  // takes in what the core sent, so it has something to play
        std::this_thread::yield();
      }
    }
  }

  VoiceService& voice_;
  std::atomic<bool> done_{false};
  std::vector<int16_t> pcm_;
  std::thread thread_;
};

struct CharacterRun {
  int value;  // each run's own tone, unlike its neighbours'
  size_t notes;
  bool stoppedEarly;
};

TEST(VoiceThreads, NoToneIsCutOrAddedWhateverTheRendererDoesMeanwhile) {
  VoiceService voice(kRate);
  testing::ScheduleRecorder record(voice);
  FreeRenderer renderer(voice);
  std::mt19937 random(11);
  const std::string alphabet = "ETAINMSURWDKGOHVFLPJBXCYZQ0123456789";
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> stopAfter(-12, 5);  // polls before a stop; below 0: no stop

  voice.openSound();
  voice.setTempo(kTempo);
  std::vector<CharacterRun> runs;
  for (int r = 0; r < kRuns; ++r) {
    CharacterRun run{20 + r % 40, 0, false};
    for (const NoteSpec& n : notesFor(std::string(1, alphabet[pick(random)]), kEuropean, run.value)) {
      voice.setVoiceNote(1, n.value, n.length, 1);
      ++run.notes;
    }
    voice.startSound();
    const int stopAt = stopAfter(random);
    for (int polls = 0;; ++polls) {
      ASSERT_LT(polls, 10'000'000) << "count stuck in run " << r;
      if (polls == stopAt) {
        run.stoppedEarly = true;
        break;
      }
      if (voice.countVoiceNotes(1) == 0) break;
      std::this_thread::yield();
    }
    voice.stopSound();
    runs.push_back(run);
  }
  voice.closeSound();
  for (int polls = 0; voice.untilQueueEnds().count() > 0; ++polls) {
    ASSERT_LT(polls, 10'000'000) << "the queue never ends";
    std::this_thread::yield();
  }
  renderer.stop();

  // Each run's notes in the record: all of them unless it was stopped early, and a prefix then.
  const std::vector<ScheduledNote> s = record.schedule();
  size_t i = 0;
  int dropped = 0;
  for (size_t r = 0; r < runs.size(); ++r) {
    const size_t first = i;
    while (i < s.size() && (s[i].value == runs[r].value || (s[i].value == 0 && i > first))) ++i;
    const size_t kept = i - first;
    if (runs[r].stoppedEarly) {
      ASSERT_LE(kept, runs[r].notes) << "run " << r;
      dropped += kept < runs[r].notes;
    } else {
      ASSERT_EQ(kept, runs[r].notes) << "run " << r << ": the count reached 0 before its notes had started";
    }
    for (size_t k = first + 1; k < i; ++k) ASSERT_EQ(s[k].startFrame, s[k - 1].endFrame) << "run " << r;
  }
  ASSERT_EQ(i, s.size());
  // Some stops came before notes of theirs had started (a stop right after startSound needs the
  // renderer to play a whole character between two steps of the core to drop nothing).
  EXPECT_GT(dropped, 0);

  // What was rendered is exactly the recorded tones, made here on one thread.
  const Synth synth(kRate);
  const std::vector<int16_t>& played = renderer.pcm();
  std::vector<int16_t> expected(played.size());
  for (const ScheduledNote& n : s) {
    if (n.value == 0) continue;
    const Tone t = synth.tone(n.startFrame, n.endFrame, noteFrequencyHz(n.value), int64_t{kRate} * 12 / kTempo);
    ASSERT_LE(t.soundEnd(), static_cast<int64_t>(expected.size()));
    Synth::add(t, 0, expected.data(), expected.size());
  }
  ASSERT_EQ(played.size(), expected.size());
  size_t firstDifference = 0;
  while (firstDifference < played.size() && played[firstDifference] == expected[firstDifference]) ++firstDifference;
  EXPECT_EQ(firstDifference, played.size()) << "the rendered sound differs from its schedule here";
}

// Renders without a pause, as a device's callback does, until stopped.
class RunningRenderer {
 public:
  explicit RunningRenderer(VoiceService& voice) : voice_(voice), thread_([this] { run(); }) {}
  ~RunningRenderer() {
    done_.store(true);
    thread_.join();
  }

 private:
  void run() {
    std::vector<int16_t> block(480);
    while (!done_.load()) voice_.render(block.data(), block.size());
  }

  VoiceService& voice_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// Each run opens a band of its own while the renderer is still laying the last run's over its
// blocks: the core may free a band only once the renderer has handed it back (the sanitizers
// see a band freed while the renderer still reads it), and does free it then.
TEST(VoiceThreads, ABandIsFreedOnlyOnceTheRendererHasHandedItBack) {
  VoiceService voice(kRate);
  BandSettings band;
  band.snrDb = 10;
  band.fading = BandSettings::Fading{};
  voice.setBand(band);
  RunningRenderer renderer(voice);
  for (int r = 0; r < 300; ++r) {
    voice.openSound();
    voice.setVoiceAccent(1, kTempo, 255, 1, 200);
    for (const NoteSpec& n : notesFor("E", kEuropean, 33)) voice.setVoiceNote(1, n.value, n.length, 1);
    voice.startSound();
    for (int polls = 0; voice.countVoiceNotes(1) > 0; ++polls) {
      ASSERT_LT(polls, 10'000'000) << "count stuck in run " << r;
      std::this_thread::yield();
    }
    // The run's notes have played, so the renderer lays its band and has given the last one back.
    ASSERT_EQ(voice.bandsHeld(), 1u) << "run " << r;
    voice.closeSound();
  }
}

}  // namespace
}  // namespace tambril::morse
