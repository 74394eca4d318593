#pragma once
// The voice-note sound service: notes from the core become tones on an exact frame timeline,
// and the audio thread renders them.
//
// Threads: the SoundService operations, usePositionClock, recordSchedule, schedule,
// beepSchedule, scheduledEndFrame and untilQueueEnds belong to the core thread; render() to the
// audio thread (or the offline renderer's one thread); sampleRate and playedFrames may be called
// from any thread. The two sides share the note queue under one mutex that either side holds
// only briefly (the audio thread for one block of at most kRenderChunk frames).
//
// Joins: notes queued after startSound go on at the end of the last queued note while that end
// is still ahead of the played position by the largest ramp half; otherwise the queue has run
// dry and they start that margin after the played position.
//
// Lookahead: the count gives 0 already when all that is left is the final silence and at most
// kLookahead of it; never before that silence has begun, so from tempo 160 on, where the
// two-unit silence is shorter than 150 ms, the count drops as it begins. The core then queues the
// next character while the gap is still sounding, so the gap between characters is exactly what
// the notes say, however busy the GUI thread is for a while (window work, a repaint, an output
// block of 20 ms). 150 ms leaves room for such stalls and still ends the wait inside the gap.
//
// Beeps: kBeepLength of tone at kBeepHighHz, or kBeepLowHz when the last Morse tone was at
// kBeepSwitchHz or above, so the two never sound alike; kBeepGap of silence after each. A beep
// goes after the last queued note and the notes queued later go after it; a beep asked for while
// the sound is open waits for closeSound. The voice-note count never includes beeps.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "morse/note_timeline.h"
#include "morse/sound_service.h"
#include "morse/synth.h"

namespace tambril::morse {

struct ScheduledNote {
  int value;  // 0 = silence
  int64_t startFrame;
  int64_t endFrame;
  bool operator==(const ScheduledNote&) const = default;
};

class VoiceService final : public SoundService {
 public:
  static constexpr std::chrono::milliseconds kLookahead{150};
  static constexpr size_t kRenderChunk = 1024;
  static constexpr std::chrono::milliseconds kBeepLength{100};
  static constexpr std::chrono::milliseconds kBeepGap{100};
  static constexpr double kBeepHighHz = 1760.0;
  static constexpr double kBeepLowHz = 440.0;
  static constexpr double kBeepSwitchHz = 1200.0;

  // The service starts closed, at frame 0, with the default tempo.
  explicit VoiceService(int sampleRate);

  int sampleRate() const { return synth_.sampleRate(); }
  // The played position in frames.
  int64_t playedFrames() const { return position_.load(std::memory_order_acquire); }

  // Where the played position comes from. Default (or an empty function): the frames consumed by
  // render(). With a clock, the outside clock gives the played frames (the null output's wall
  // clock, a test's virtual clock) and render() gives silence. The position goes on from where it
  // is: the clock's reading at this call counts as the current position, so a running service can
  // switch at any moment. The clock is called on the core thread only.
  void usePositionClock(std::function<int64_t()> playedFrames);

  // Audio thread: fills `frames` mono samples and advances the position. No allocation, no I/O.
  void render(int16_t* out, size_t frames);

  // The output rendered the frames from `heardFrame` on but they were never heard (a suspended
  // sink dropped them): the character that was cut and every note after it move to start a word
  // space after the position, so the listener hears that character again whole. Notes are kept
  // for kReplayWindow after they were rendered, which bounds how far back a cut can reach.
  void replayCut(int64_t heardFrame);
  static constexpr std::chrono::seconds kReplayWindow{1};

  // Keeps a record of every note scheduled to sound; notes dropped before they started are taken
  // out of it again.
  void recordSchedule(bool on);
  std::vector<ScheduledNote> schedule() const;
  // The beeps placed while recording, each with its tone's nominal edges.
  std::vector<FrameSpan> beepSchedule() const;
  // The end of the last note queued so far (0 before any).
  int64_t scheduledEndFrame() const;
  // How long until the last queued note and beep have ended (zero when they have).
  std::chrono::nanoseconds untilQueueEnds();

  // The shape of the Morse tones queued after this (beeps keep the full tone).
  void setToneShape(const ToneShape& shape);

  // --- SoundService. Voice 1 only; notes with a length outside 1..255, dots outside 0..3 or a
  // negative value are refused, as is a tempo outside 1..65535 (the previous tempo stays), and a
  // rest not above zero or above 1 h.
  void openSound() override;
  void closeSound() override;
  void setVoiceAccent(int voice, int tempo, int volume, int mode, int pitch) override;
  void setVoiceNote(int voice, int value, int length, int dots) override;
  void setVoiceRest(int voice, ExactSeconds length) override;
  void startSound() override;
  // While notes only wait for startSound, the wait is kLookahead.
  NotesLeft notesLeft(int voice) override;
  void stopSound() override;
  // Always true: the service renders its beeps wherever its samples go.
  bool beep() override;

 private:
  struct Pending {
    int value, tempo, length, dots;
    ExactSeconds rest;  // a rest of this length when its numerator is above zero
    ToneShape shape;
  };
  struct Queued {
    int value;
    FrameSpan span;
    Tone tone;                  // silent (start == end) for value 0
    NoteTimeline::Point exactEnd;
    bool recorded;
    bool characterStart;  // the first note of one startSound's notes
    // A tone has started once its first sample is played; a silence once the position reached it.
    bool startedBy(int64_t frontier) const {
      return value > 0 ? tone.soundStart() < frontier : span.start <= frontier;
    }
    int64_t soundEnd() const { return value > 0 ? std::max(span.end, tone.soundEnd()) : span.end; }
  };

  // All below run with mutex_ held.
  int64_t refreshPosition();
  void scheduleStaged(int64_t frontier);
  void dropUnstarted(int64_t frontier);
  void forgetFinished(int64_t frontier);
  size_t firstUnplayed(int64_t frontier) const;  // index of the first note ending after frontier
  void placeBeep(int64_t frontier);
  std::chrono::nanoseconds framesToWait(int64_t frames) const;  // rounded up

  Synth synth_;
  const int64_t lookaheadFrames_;
  const int64_t replayFrames_;

  mutable std::mutex mutex_;
  std::atomic<int64_t> position_{0};
  std::function<int64_t()> clock_;
  int64_t clockOffset_ = 0;

  bool open_ = false;
  bool started_ = false;
  int tempo_;
  ToneShape shape_;
  std::vector<Pending> staged_;
  std::vector<Queued> queue_;  // in time order
  size_t renderHead_ = 0;      // queue_[0..renderHead_) have finished sounding
  NoteTimeline timeline_;
  int lastToneValue_;

  std::vector<Tone> beeps_;   // in time order; those that have played are forgotten
  int64_t beepsEnd_ = 0;      // where notes may go on after the last beep and its gap
  int heldBeeps_ = 0;         // asked for while the sound was open

  bool recording_ = false;
  std::vector<ScheduledNote> record_;
  std::vector<FrameSpan> beepRecord_;
};

}  // namespace tambril::morse
