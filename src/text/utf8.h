#pragma once
// UTF-8 of single characters: decoded one byte at a time (so that a text can arrive in pieces
// of any size), and encoded.

#include <cstdint>
#include <string>

namespace tambril::text {

class Utf8Decoder {
 public:
  enum class Step {
    More,   // the byte belongs to a character not yet complete
    Char,   // a character is complete
    Error,  // not UTF-8 (overlong, surrogate, beyond U+10FFFF, misplaced byte); the byte is used up
  };

  Step push(unsigned char byte, char32_t& character);
  // True while a character has begun but not ended.
  bool midCharacter() const { return need_ > 0; }
  void reset() { need_ = 0; }

 private:
  int need_ = 0;      // continuation bytes still to come
  char32_t code_ = 0;
  char32_t least_ = 0;  // smallest value the sequence's length may carry
};

std::string encodeUtf8(char32_t character);

}  // namespace tambril::text
