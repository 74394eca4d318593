#pragma once
// What the user copied, aligned with the text that was sent by the smallest edit, so that a
// missed, an extra or a swapped character does not make the rest of the copy wrong.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tambril::text {

// Swapped: one of two neighbouring characters copied in each other's place (both places carry it).
enum class CopyVerdict { Right, Wrong, Missed, Extra, Swapped };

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
  // Counts over the characters only: blanks are aligned but not judged. `swapped` counts pairs;
  // a pair is two characters judged and one edit.
  int right = 0, wrong = 0, missed = 0, extra = 0, swapped = 0;
  int judged() const { return right + wrong + missed + extra + 2 * swapped; }
  // The edits from the text sent to the copy: the edit distance with a swap of neighbours as one.
  int edits() const { return wrong + missed + extra + swapped; }
  // Right characters in per cent of the judged ones, rounded; 0 when nothing was judged.
  int percent() const;
  // At least `percent` per cent right, exactly (no rounding up).
  bool reaches(int percent) const;
};

// The longest copy worth taking for a text of `sentCharacters`: ten times the text and some.
// A longer one is a paste gone wrong, not a copy.
size_t mostCopyCharacters(size_t sentCharacters);

// Both texts are Shift-JIS. The alignment has the fewest edits of characters (a substitution, a
// character missed or added, two neighbours swapped: one each); among those, the fewest blanks
// left out or put in. A blank never stands for a character. Letters are compared without regard
// to case; line breaks and tabs count as blanks; blanks at either end are dropped. Memory is
// linear in the two lengths; a copy is aligned up to mostCopyCharacters of the text, the rest of
// it is extra.
CopyCheck alignCopy(std::string_view sent, std::string_view copy);

}  // namespace tambril::text
