// The voice with its renderer on a second thread, as the sound server's thread runs it: the core
// queues, stops and counts while blocks are being rendered. Under ThreadSanitizer this is also the
// check that the two threads share nothing but the queue and the position.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "morse/code_table.h"
#include "morse/synth.h"
#include "morse/timing.h"
#include "morse/voice_service.h"

namespace tambril::morse {
namespace {

constexpr int kRate = 48000;
constexpr int kTempo = 200;
constexpr int64_t kBlock = 480;  // the renderer's pull, far shorter than the voice's guard

// Renders on its own thread, one block each time the core thread allows one more.
class RenderThread {
 public:
  explicit RenderThread(VoiceService& voice) : voice_(voice), thread_([this] { run(); }) {}
  ~RenderThread() {
    done_.store(true);
    thread_.join();
  }

  // Core thread: lets one more block be rendered; returns at once, while it renders.
  void allowBlock() { allowed_.fetch_add(kBlock); }
  // Core thread: waits until the allowed blocks are rendered.
  void catchUp() const {
    while (rendered_.load() < allowed_.load()) std::this_thread::yield();
  }
  // After catchUp: everything rendered so far.
  const std::vector<int16_t>& pcm() const { return pcm_; }

 private:
  void run() {
    std::vector<int16_t> block(kBlock);
    while (!done_.load()) {
      if (rendered_.load() == allowed_.load()) {
        std::this_thread::yield();
        continue;
      }
      voice_.render(block.data(), block.size());
      pcm_.insert(pcm_.end(), block.begin(), block.end());
      rendered_.fetch_add(kBlock);
    }
  }

  VoiceService& voice_;
  std::atomic<int64_t> allowed_{0}, rendered_{0};
  std::atomic<bool> done_{false};
  std::vector<int16_t> pcm_;
  std::thread thread_;
};

TEST(VoiceThreads, WhatTheCoreSchedulesIsExactlyWhatTheOtherThreadRenders) {
  VoiceService voice(kRate);
  voice.recordSchedule(true);
  RenderThread renderer(voice);
  // Each block is let go before the core's next step, so every step runs while a block renders.
  auto nextBlock = [&] {
    renderer.catchUp();
    renderer.allowBlock();
  };

  const std::string text = "PARIS CQ TEST 73";
  voice.openSound();
  voice.setVoiceAccent(1, kTempo, 255, 1, 200);
  int stops = 0, queuedTones = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    for (const NoteSpec& n : notesFor(std::string(1, text[i]), 1, kDefaultToneNote)) {
      voice.setVoiceNote(1, n.value, n.length, 1);
      queuedTones += n.value > 0;
    }
    voice.startSound();
    // Every fifth character is stopped half-way: what has started plays out, the rest never sounds.
    const bool stopEarly = i % 5 == 2;
    for (int blocks = 0;; ++blocks) {
      ASSERT_LT(blocks, 1000) << "count stuck";
      nextBlock();
      if (stopEarly && blocks == 3) {
        voice.stopSound();
        ++stops;
        break;
      }
      if (voice.countVoiceNotes(1) == 0) break;
    }
  }
  voice.closeSound();
  while (voice.untilQueueEnds().count() > 0) nextBlock();
  nextBlock();
  renderer.catchUp();
  ASSERT_EQ(stops, 3);

  // The PCM the recorded notes make, rendered here on one thread.
  const Synth synth(kRate);
  const std::vector<int16_t>& played = renderer.pcm();
  std::vector<int16_t> expected(played.size());
  int tones = 0;
  for (const ScheduledNote& n : voice.schedule()) {
    if (n.value == 0) continue;
    ++tones;
    const Tone t = synth.tone(n.startFrame, n.endFrame, noteFrequencyHz(n.value), int64_t{kRate} * 12 / kTempo);
    ASSERT_LE(t.soundEnd(), static_cast<int64_t>(expected.size()));
    Synth::add(t, 0, expected.data(), expected.size());
  }
  // The stops dropped some tones, not all.
  EXPECT_LT(tones, queuedTones);
  EXPECT_GT(tones, queuedTones / 2);
  EXPECT_EQ(played, expected);
}

}  // namespace
}  // namespace tambril::morse
