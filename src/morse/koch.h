#pragma once
// The Koch method: the characters of a code in the order they are learned, and the random
// groups of a session, drawn from the characters learned so far.

#include <string>
#include <string_view>

#include "morse/random.h"

namespace tambril::morse {

// The learning order of a code, one byte a character (Shift-JIS).
std::string_view kochOrder(int language);

inline constexpr int kKochFirstLevel = 2;   // characters a new learner starts with
inline constexpr int kKochGroups = 20;      // groups of a session
inline constexpr int kKochGroupLength = 5;  // characters of a group
inline constexpr int kKochPassPercent = 90; // a session this good adds the next character

// `groups` groups of `groupLength` characters drawn uniformly from `learned`, one blank between.
std::string kochGroups(std::string_view learned, int groups, int groupLength, Random& random);

}  // namespace tambril::morse
