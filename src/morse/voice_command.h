#pragma once
// What the core thread sends to the thread that renders the voice. The renderer applies each
// command at the exact frame it has reached, so placement never works from a stale position.

#include <cstdint>

#include "morse/tone_shape.h"

namespace tambril::morse {

class BandConditions;

struct VoiceCommand {
  enum class Kind : uint8_t { Note, Stop, Beep, ReplayCut, Rise, BandOpen, BandClose };
  Kind kind = Kind::Note;
  bool characterStart = false;  // a note: the first of one startSound's notes
  uint64_t seq = 0;             // numbered by the core, one up per command
  // A note: value 0 is silence; a rest of restNum / restDen seconds when restNum is above 0,
  // else a note of `length` with `dots` at `tempo`. A replay cut: `tempo` sets the word space.
  int value = 0;
  int tempo = 0;
  int length = 0;
  int dots = 0;
  int64_t restNum = 0;
  int64_t restDen = 1;
  int64_t heardFrame = 0;  // a replay cut: heard up to here
  // A note: how its tone sounds (a ToneShape, kept as plain numbers). A rise: the longest rise
  // from now on, which widens the margin notes are placed with.
  double volume = ToneShape{}.volume;
  double riseSeconds = ToneShape{}.riseSeconds;
  // A band opening: the band the renderer lays over its blocks from now on. The core owns it and
  // keeps it until the renderer hands it back.
  BandConditions* band = nullptr;
};

}  // namespace tambril::morse
