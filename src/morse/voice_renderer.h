#pragma once
// The audio thread's half of the voice: it owns the note timeline and the tones, applies the
// core's commands at the frame it has reached, mixes the tones into each block, and publishes
// what the core needs to know (PlayState) without a lock.
//
// Threads: render() on the rendering thread only (one at a time: a device's callback, the null
// output's thread, a test or the offline renderer; a hand-over between them must happen-before,
// such as ending one thread before the next starts); commands() and returnedBands() are the
// core's ends of the two queues; state() and setListener() may be called from any thread.
//
// Bands: the core owns every band it sends. The renderer lays one at a time and hands the one it
// lays back through returnedBands() as it takes the next: only then may the core free it.
//
// Joins: a note goes on at the end of the last placed note while that end is still ahead of the
// position by the largest ramp half (and after the last beep's gap); otherwise the queue has run
// dry and it starts that margin after the position. Notes the core sends together (one
// startSound's) are applied together, so only the first of them can start afresh.
//
// Beeps: kBeepLength of tone at kBeepHighHz, or kBeepLowHz when the last Morse tone was at
// kBeepSwitchHz or above, so the two never sound alike; kBeepGap of silence after each, after
// the last placed note; notes placed later follow it.

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "morse/band_conditions.h"
#include "morse/note_timeline.h"
#include "morse/schedule_listener.h"
#include "morse/seqlock.h"
#include "morse/spsc_queue.h"
#include "morse/synth.h"
#include "morse/voice_command.h"

namespace tambril::morse {

// The renderer's position and what it has placed, as of one moment.
struct PlayState {
  int64_t position = 0;      // frames rendered
  uint64_t appliedSeq = 0;   // the last command applied
  int64_t unplayed = 0;      // placed notes whose end is after the position
  int64_t firstEnd = 0;      // the end of the first of them
  int64_t stopDropped = 0;   // notes the last stop applied dropped
  int64_t lastStart = 0;     // the last placed note, if any
  int64_t lastEnd = 0;
  bool lastIsSilence = false;
  int64_t notesEnd = 0;      // the end of the timeline
  int64_t queueEnd = 0;      // where the last note or beep (with its gap) ends
};

class VoiceRenderer {
 public:
  static constexpr size_t kRenderChunk = 1024;
  static constexpr size_t kMaxCommands = 1024;  // on their way to the renderer
  static constexpr size_t kMaxNotes = 1024;     // placed and not yet forgotten
  static constexpr size_t kMaxBeeps = 64;
  static constexpr size_t kMaxReturnedBands = 16;  // handed back and not yet taken by the core
  static constexpr std::chrono::milliseconds kBeepLength{100};
  static constexpr std::chrono::milliseconds kBeepGap{100};
  static constexpr double kBeepHighHz = 1760.0;
  static constexpr double kBeepLowHz = 440.0;
  static constexpr double kBeepSwitchHz = 1200.0;
  // Notes are kept this long after they were rendered, which bounds how far back a cut reaches.
  static constexpr std::chrono::seconds kReplayWindow{1};

  VoiceRenderer(int sampleRate, int firstToneValue);

  const Synth& synth() const { return synth_; }
  SpscQueue<VoiceCommand, kMaxCommands>& commands() { return commands_; }
  // The bands the renderer no longer lays, oldest first.
  SpscQueue<BandConditions*, kMaxReturnedBands>& returnedBands() { return returnedBands_; }
  PlayState state() const { return state_.load(); }
  // Null for none. The listener is told on the rendering thread.
  void setListener(ScheduleListener* listener) { listener_.store(listener, std::memory_order_release); }

  // Rendering thread: applies the commands that have arrived and fills `frames` mono samples,
  // advancing the position; with 0 frames (`out` may then be null) it only applies them. A full
  // set of notes leaves further commands waiting until notes have played. No lock, no
  // allocation, no I/O; the listener, when there is one, is the only outside call.
  void render(int16_t* out, size_t frames);

 private:
  struct Queued {
    int value;
    FrameSpan span;
    Tone tone;  // silent (start == end) for value 0
    NoteTimeline::Point exactEnd;
    bool told;            // the listener was told of it
    bool characterStart;  // the first note of one startSound's notes
    // A tone has started once its first sample is played; a silence once the position reached it.
    bool startedBy(int64_t frontier) const {
      return value > 0 ? tone.soundStart() < frontier : span.start <= frontier;
    }
    int64_t soundEnd() const { return value > 0 ? std::max(span.end, tone.soundEnd()) : span.end; }
  };

  void applyCommands(int64_t frontier);
  bool apply(const VoiceCommand& c, int64_t frontier);  // false: no room yet
  bool placeNote(const VoiceCommand& c, int64_t frontier);
  // Returns how many were dropped.
  int64_t dropUnstarted(int64_t frontier);
  void replayCut(int64_t heardFrame, int tempo, int64_t frontier);
  bool placeBeep(int64_t frontier);
  void forgetFinished(int64_t before);
  int64_t notesSoundEnd() const;
  void publish(int64_t position);

  Synth synth_;
  const int64_t replayFrames_;
  SpscQueue<VoiceCommand, kMaxCommands> commands_;
  SpscQueue<BandConditions*, kMaxReturnedBands> returnedBands_;
  Seqlock<PlayState> state_;
  std::atomic<ScheduleListener*> listener_{nullptr};

  // Rendering thread only.
  ScheduleListener* told_ = nullptr;  // the listener while applying
  int64_t position_ = 0;
  uint64_t appliedSeq_ = 0;
  int64_t stopDropped_ = 0;
  NoteTimeline timeline_;
  std::vector<Queued> queue_;  // in time order; never above kMaxNotes, so never reallocated
  size_t renderHead_ = 0;      // queue_[0..renderHead_) have finished sounding
  int lastToneValue_;
  std::vector<Tone> beeps_;    // in time order; never above kMaxBeeps
  int64_t beepsEnd_ = 0;       // where notes may go on after the last beep and its gap
  BandConditions* band_ = nullptr;  // laid over every block; silent while closed
};

}  // namespace tambril::morse
