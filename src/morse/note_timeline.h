#pragma once
// Exact note durations on the sample grid. A note of `length` with `dots` at `tempo` lasts
// 240 / (tempo * length) seconds, lengthened by half per dot; one element unit (length 30, one dot)
// is 12 / tempo seconds. The cumulative time is kept as an exact fraction of a frame and every
// boundary goes to the nearest frame of it, so no error builds up over a long text.

#include <chrono>
#include <cstdint>

namespace tambril::morse {

struct FrameSpan {
  int64_t start;
  int64_t end;
};

class NoteTimeline {
 public:
  // The exact time at the end of the notes so far: whole frames plus num / den of a frame.
  struct Point {
    int64_t whole = 0;
    int64_t num = 0;  // 0 <= num < den
    int64_t den = 1;
  };

  // Valid arguments: sampleRate > 0, tempo 1..kMaxTempo, length 1..kMaxLength, dots 0..kMaxDots.
  static constexpr int kMaxTempo = 65535;
  static constexpr int kMaxLength = 255;
  static constexpr int kMaxDots = 3;

  explicit NoteTimeline(int sampleRate) : rate_(sampleRate) {}

  // Restarts the time at a whole frame (the queue ran dry).
  void restartAt(int64_t frame) { at_ = {frame, 0, 1}; }
  // Appends a note and gives its boundaries.
  FrameSpan append(int tempo, int length, int dots);
  // Appends a span of exactly `length` (not negative), whatever the tempo.
  // Appends a span of exactly num / den seconds (num >= 0, den > 0, rate * num within 2^62).
  FrameSpan appendSeconds(int64_t num, int64_t den);

  int64_t endFrame() const { return nearestFrame(at_); }
  const Point& end() const { return at_; }
  // Goes back to an earlier end (notes after it were dropped).
  void rewindTo(const Point& p) { at_ = p; }

 private:
  static int64_t nearestFrame(const Point& p) { return p.whole + (2 * p.num >= p.den ? 1 : 0); }
  // Appends p / q frames.
  FrameSpan appendFraction(int64_t p, int64_t q);

  int rate_;
  Point at_;
};

}  // namespace tambril::morse
