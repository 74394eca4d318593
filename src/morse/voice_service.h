#pragma once
// The voice-note sound service: notes from the core become tones on an exact frame timeline,
// and the audio thread renders them. The two threads share no lock: the core sends commands
// through a bounded single-producer single-consumer queue (VoiceRenderer), the renderer applies
// them at the frame it has reached and publishes its position and what it has placed.
//
// Threads: the SoundService operations, replayCut, scheduledEndFrame, untilQueueEnds and
// setScheduleListener belong to the core thread; render() to the thread that renders (a
// device's callback, the null output, a test, the offline renderer); sampleRate,
// playedFrames and queueEndFrame may be called from any thread.
//
// Joins and beeps: see VoiceRenderer. A beep asked for while the sound is open waits for
// closeSound. The voice-note count never includes beeps.
//
// Lookahead: the count gives 0 already when all that is left is the final silence and at most
// kLookahead of it; never before that silence has begun, so from tempo 160 on, where the
// two-unit silence is shorter than 150 ms, the count drops as it begins. The core then queues the
// next character while the gap is still sounding, so the gap between characters is exactly what
// the notes say, however busy the GUI thread is for a while (window work, a repaint, an output
// block of 20 ms). 150 ms leaves room for such stalls and still ends the wait inside the gap.
// Notes sent but not yet applied by the renderer count as left, so the count is never 0 early.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "morse/schedule_listener.h"
#include "morse/sound_service.h"
#include "morse/band_settings.h"
#include "morse/voice_renderer.h"

namespace tambril::morse {

class VoiceService final : public SoundService {
 public:
  static constexpr std::chrono::milliseconds kLookahead{150};
  static constexpr size_t kRenderChunk = VoiceRenderer::kRenderChunk;
  static constexpr std::chrono::milliseconds kBeepLength = VoiceRenderer::kBeepLength;
  static constexpr std::chrono::milliseconds kBeepGap = VoiceRenderer::kBeepGap;
  static constexpr double kBeepHighHz = VoiceRenderer::kBeepHighHz;
  static constexpr double kBeepLowHz = VoiceRenderer::kBeepLowHz;
  static constexpr double kBeepSwitchHz = VoiceRenderer::kBeepSwitchHz;
  static constexpr std::chrono::seconds kReplayWindow = VoiceRenderer::kReplayWindow;

  // The service starts closed, at frame 0, with the default tempo.
  explicit VoiceService(int sampleRate);

  int sampleRate() const { return renderer_.synth().sampleRate(); }
  // The played position in frames: those render() has made.
  int64_t playedFrames() const { return renderer_.state().position; }
  // Where the last note or beep applied so far ends, with its gap: from there to the played
  // position the voice rendered idle silence only. Any thread.
  int64_t queueEndFrame() const { return renderer_.state().queueEnd; }

  // Rendering thread: fills `frames` mono samples and advances the position, applying first the
  // commands that have arrived; with 0 frames it only applies them. Never waits, never allocates.
  void render(int16_t* out, size_t frames) { renderer_.render(out, frames); }

  // The output rendered the frames from `heardFrame` on but they were never heard (a suspended
  // sink dropped them): the character that was cut and every note after it move to start a word
  // space after the position, so the listener hears that character again whole. Notes are kept
  // for kReplayWindow after they were rendered, which bounds how far back a cut can reach.
  void replayCut(int64_t heardFrame);

  // Tells `listener` (or nobody, with null) what is placed from now on, on the rendering thread.
  void setScheduleListener(ScheduleListener* listener) { renderer_.setListener(listener); }
  // The end of the last note placed so far (0 before any), as far as the renderer has applied.
  int64_t scheduledEndFrame() const { return renderer_.state().notesEnd; }
  // How long until the last queued note and beep have ended (zero when they have). While
  // commands are on their way to the renderer, a bound that is not below it.
  std::chrono::nanoseconds untilQueueEnds();

  // The shape of the Morse tones queued after this (beeps keep the full tone).
  void setToneShape(const ToneShape& shape);
  // The band laid over the runs opened after this: from a run's first tone, at its pitch and
  // tempo, until its notes have sounded. With no condition on, a run sounds alone.
  void setBand(const BandSettings& band);
  // Opens that band now, at the pitch of `toneValue`, ahead of the run's first tone (a file's
  // lead-in of band alone); nothing when it is open or has no condition on.
  void openBandNow(int toneValue) {
    if (!bandOpen_ && band_.any()) openBand(toneValue);
  }
  // Where the last note, beep or band fade-out ends, as far as the renderer has applied.
  int64_t soundEndFrame() const { return renderer_.state().queueEnd; }
  // The bands sent and not yet handed back by the renderer: the one it lays and those on their way.
  size_t bandsHeld() const { return bands_.size(); }

  // --- SoundService. Voice 1 only; notes with a length outside 1..255, dots outside 0..3 or a
  // negative value are refused, as is a tempo outside 1..65535 (the previous tempo stays), and a
  // rest not above zero or above 1 h.
  // The tone shape and band as setToneShape and setBand set them.
  void setRunSound(const RunSound& sound) override;
  void openSound() override;
  void closeSound() override;
  void setVoiceAccent(int voice, int tempo, int volume, int mode, int pitch) override;
  void setVoiceNote(int voice, int value, int length, int dots) override;
  void setVoiceRest(int voice, ExactSeconds length) override;
  void startSound() override;
  // While notes only wait for startSound, the wait is kLookahead; while commands are on their
  // way to the renderer, at most the largest ramp half (the earliest a note they place can end).
  NotesLeft notesLeft(int voice) override;
  void stopSound() override;
  // Always true: the service renders its beeps wherever its samples go.
  bool beep() override;

 private:
  struct Sent {
    uint64_t seq;
    VoiceCommand::Kind kind;
    int64_t longest;  // how long it may sound, at most
    int64_t quiet;    // a note: how long after its start the count cannot change for it, at least
  };
  // What the sent commands not yet applied add up to.
  struct Pending {
    int64_t notes = 0;
    int64_t firstQuiet = 0;    // the first note's quiet frames
    bool stopLast = false;     // a stop with no note sent after it: it may take the count to 0
    int64_t longest = 0;       // all of them, each with a margin
  };

  void send(const VoiceCommand& c);
  void enqueue(VoiceCommand c, bool lastOfBatch = true);  // numbered, in line behind what waits; flush() hands it over
  void sendStaged();
  void openBand(int toneValue);  // a new band for this run, at the pitch of its first tone
  void flush();
  PlayState settle();  // the renderer's state, with what it has applied no longer pending
  int droppedByStop(const PlayState& st) const;  // what the last stop dropped, once applied; else -1
  Pending pending() const;
  Sent sentRecord(const VoiceCommand& c, bool lastOfBatch) const;
  std::chrono::nanoseconds framesToWait(int64_t frames) const;  // rounded up

  VoiceRenderer renderer_;
  const int64_t lookaheadFrames_;

  // Core thread only.
  bool open_ = false;
  bool started_ = false;
  int tempo_;
  ToneShape shape_;
  BandSettings band_;
  bool bandOpen_ = false;             // this run's band is on its way or laid over it
  // The bands sent and not yet handed back by the renderer.
  std::vector<std::unique_ptr<BandConditions>> bands_;
  int64_t margin_;                    // the renderer's largest ramp half once it has the notes sent
  int heldBeeps_ = 0;                 // asked for while the sound was open
  uint64_t lastSeq_ = 0;
  uint64_t lastStopSeq_ = 0;          // the last stop sent
  std::vector<VoiceCommand> staged_;  // notes waiting for startSound
  std::deque<VoiceCommand> backlog_;  // sent while the queue to the renderer was full
  std::deque<Sent> sent_;             // sent and not yet applied, in order
  std::vector<VoiceCommand> group_;   // the commands flush() hands over at once
};

}  // namespace tambril::morse
