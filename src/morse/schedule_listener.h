#pragma once
// Told what the voice places on its timeline, for a record of the schedule (the tests keep one).
// Every call comes on the thread that renders the voice, while it applies the core's commands.

#include <cstddef>
#include <cstdint>

#include "morse/note_timeline.h"

namespace tambril::morse {

struct ScheduledNote {
  int value;  // 0 = silence
  int64_t startFrame;
  int64_t endFrame;
  bool operator==(const ScheduledNote&) const = default;
};

class ScheduleListener {
 public:
  virtual ~ScheduleListener() = default;
  // A note placed to sound.
  virtual void scheduled(const ScheduledNote& note) = 0;
  // The last `count` notes told so far will never sound (they had not started at a stop).
  virtual void droppedLast(size_t count) = 0;
  // The last `count` notes told so far were moved on by `shift` frames (a replay after a cut).
  virtual void movedLast(size_t count, int64_t shift) = 0;
  // A beep placed, with its tone's nominal edges.
  virtual void beepPlaced(FrameSpan tone) = 0;
};

}  // namespace tambril::morse
