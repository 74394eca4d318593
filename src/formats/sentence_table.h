#pragma once
// The sentence table: European sentences from entry 1, Japanese ones from entry 101. Entry 0 and
// entry 100 hold the letter sets of random groups. Shift-JIS.

#include <array>
#include <cstdint>
#include <string>

namespace tambril {

inline constexpr int kSentenceTableSize = 200;
// Japanese sentence n is entry kJapaneseSentenceBase + n.
inline constexpr int kJapaneseSentenceBase = 100;
inline constexpr int kEuropeanLetterSetEntry = 0;
inline constexpr int kJapaneseLetterSetEntry = kJapaneseSentenceBase;

struct SentenceTable {
  std::array<std::string, kSentenceTableSize> entries{};
  int16_t europeanCount = 0;
  int16_t japaneseCount = 0;
};

}  // namespace tambril
