#pragma once
// What the user copied, aligned with the text that was sent by edit distance, so that a missed
// or an extra character does not make the rest of the copy wrong.

#include <string>
#include <string_view>
#include <vector>

namespace tambril::text {

enum class CopyVerdict { Right, Wrong, Missed, Extra };

// One place of the alignment. `sent` and `typed` are characters as the trainer splits a
// Shift-JIS text (text/characters.h); a run of blanks is one " ". Missed has no `typed`,
// Extra no `sent`.
struct AlignedCharacter {
  CopyVerdict verdict;
  std::string sent;
  std::string typed;
  bool isBlank() const { return sent == " " || typed == " "; }
  bool operator==(const AlignedCharacter&) const = default;
};

struct CopyCheck {
  std::vector<AlignedCharacter> places;
  // Counts over the characters only: blanks are aligned but not judged.
  int right = 0, wrong = 0, missed = 0, extra = 0;
  int judged() const { return right + wrong + missed + extra; }
  // Right characters in per cent of the judged ones, rounded; 0 when nothing was judged.
  int percent() const;
  // At least `percent` per cent right, exactly (no rounding up).
  bool reaches(int percent) const;
};

// Both texts are Shift-JIS. Letters are compared without regard to case; line breaks and tabs
// count as blanks; blanks at either end are dropped.
CopyCheck alignCopy(std::string_view sent, std::string_view copy);

}  // namespace tambril::text
