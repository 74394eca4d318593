#pragma once
// The material the practices draw single items from: calls from the prefix table and the words
// of the shipped lists, each in its code.

#include <string>
#include <vector>

#include "app/core.h"
#include "app/typed_practice.h"

namespace tambril {

// The material in the order of `materialItems`' `option`: calls, English words, CW
// abbreviations, Wabun words (Shift-JIS names for a dialog).
const std::vector<std::string>& materialNames();
inline constexpr int kCallsMaterial = 0;

// Reads the material from the program's places, its items drawn with `random` in `language`
// for calls; a list that cannot be read gives its problem instead.
TypedItems materialItems(const std::string& programDir, morse::Language language, morse::Random& random, int option);
inline TypedItems materialItems(Core& c, int option) {
  return materialItems(c.options.programDir, c.s.language, c.random, option);
}

}  // namespace tambril
