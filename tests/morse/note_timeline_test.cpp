#include "morse/note_timeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace tambril::morse {
namespace {

// Nearest frame of an exact time given as a fraction, halves up.
int64_t nearest(int64_t num, int64_t den) { return (2 * num + den) / (2 * den); }

TEST(NoteTimeline, LengthsAndDotsGiveTheirDurations) {
  struct Case { int rate, tempo, length, dots; int64_t frames; };
  // 360 / (tempo * length) seconds with one dot; 240 / (tempo * length) with none.
  for (const Case& c : {Case{48000, 140, 30, 1, 4114}, Case{48000, 140, 10, 1, 12343},
                        Case{48000, 140, 15, 1, 8229}, Case{48000, 120, 4, 0, 24000},
                        Case{48000, 120, 4, 2, 42000}, Case{44100, 32, 30, 1, 16538},
                        Case{8000, 1000, 30, 1, 96}}) {
    NoteTimeline t(c.rate);
    const FrameSpan span = t.append(c.tempo, c.length, c.dots);
    EXPECT_EQ(span.start, 0);
    EXPECT_EQ(span.end, c.frames) << c.tempo << "/" << c.length << "/" << c.dots;
  }
}

TEST(NoteTimeline, BoundariesStayOnTheExactTimeOverALongText) {
  // Two hours of dots and dashes at 140: boundary k is the nearest frame of the exact sum.
  NoteTimeline t(48000);
  t.restartAt(1000);
  const int lengths[] = {30, 30, 10, 30, 15, 15};
  const int units[] = {1, 1, 3, 1, 2, 2};  // in units of 12/140 s = 4114 2/7 frames
  int64_t u = 0;
  int64_t previousEnd = 1000;
  for (int i = 0; i < 120000; ++i) {
    const FrameSpan span = t.append(140, lengths[i % 6], 1);
    u += units[i % 6];
    ASSERT_EQ(span.start, previousEnd);
    ASSERT_EQ(span.end, 1000 + nearest(u * 48000 * 12, 140)) << "note " << i;
    previousEnd = span.end;
  }
}

TEST(NoteTimeline, TempoChangesKeepTheSumExact) {
  NoteTimeline t(48000);
  // Alternating tempos 140 and 97: exact sums in 1/(140*97) frames.
  int64_t num = 0;
  const int64_t den = 140 * 97;
  for (int i = 0; i < 20000; ++i) {
    const int tempo = i % 2 ? 97 : 140;
    const FrameSpan span = t.append(tempo, 30, 1);
    num += int64_t{48000} * 12 * (den / tempo);
    ASSERT_EQ(span.end, nearest(num, den)) << "note " << i;
  }
}

TEST(NoteTimeline, SpansInSecondsKeepTheSumExactAmongNotes) {
  // 1 ms is 44.1 frames at 44100; a unit at 140 is 3780 frames there. Rests and notes alternate.
  NoteTimeline t(44100);
  int64_t tenthsOfAFrame = 0;
  for (int i = 0; i < 2000; ++i) {
    const FrameSpan span = i % 2 ? t.append(140, 30, 1) : t.appendSeconds(1 + i % 7, 1000);
    tenthsOfAFrame += i % 2 ? 37800 : 441 * (1 + i % 7);
    ASSERT_EQ(span.end, nearest(tenthsOfAFrame, 10)) << "span " << i;
  }
  EXPECT_EQ(NoteTimeline(48000).appendSeconds(800, 1000).end, 38400);
}

TEST(NoteTimeline, RewindAndRestart) {
  NoteTimeline t(48000);
  t.append(140, 30, 1);
  const NoteTimeline::Point afterOne = t.end();
  t.append(140, 30, 1);
  t.rewindTo(afterOne);
  EXPECT_EQ(t.append(140, 30, 1).end, 8229);  // as if the dropped note never was
  t.restartAt(50000);
  EXPECT_EQ(t.append(140, 30, 1).start, 50000);
  EXPECT_EQ(t.endFrame(), 54114);
}

}  // namespace
}  // namespace tambril::morse
