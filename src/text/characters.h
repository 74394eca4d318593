#pragma once
// The characters of a Shift-JIS practice text as a run hands them to the code table: a
// double-byte character whole (it has no code, and its second byte must not sound as a kana),
// a to z as capitals, every other byte as itself.

#include <string>
#include <string_view>

#include "text/sjis.h"

namespace tambril::text {

// The character that starts at byte `i`; `i` moves past it. A lead byte at the very end is
// a character of its own.
std::string nextCharacter(std::string_view sjis, size_t& i);

// The same for a text that arrives in pieces: a lead byte at the end of a piece waits for the
// byte that follows it in the next.
class CharacterSplitter {
 public:
  template <class Emit>
  void feed(std::string_view piece, Emit&& emit) {
    if (held_ && !piece.empty()) {
      const char pair[2] = {lead_, piece.front()};
      held_ = false;
      piece.remove_prefix(1);
      emit(nextWhole(std::string_view(pair, 2)));
    }
    for (size_t i = 0; i < piece.size();) {
      if (i + 1 == piece.size() && isSjisLeadByte(piece[i])) {
        held_ = true, lead_ = piece[i];
        return;
      }
      emit(nextCharacter(piece, i));
    }
  }
  // The text has ended: a lead byte still held is a character of its own.
  template <class Emit>
  void finish(Emit&& emit) {
    if (held_) emit(nextWhole(std::string_view(&lead_, 1)));
    held_ = false;
  }

 private:
  static std::string nextWhole(std::string_view character) {
    size_t i = 0;
    return nextCharacter(character, i);
  }

  bool held_ = false;
  char lead_ = 0;
};

}  // namespace tambril::text
