#pragma once
// The Koch method: the characters of a code in the order they are learned, and the random
// groups of a session, drawn from the characters learned so far.

#include <string>
#include <string_view>

#include "morse/random.h"

namespace tambril::morse {

// The learning order of a code, one byte a character (Shift-JIS). With `prosigns`, the
// International order ends with = + ( $, the signs the code table sends for BT, AR, KN and SK.
std::string_view kochOrder(int language, bool prosigns = false);

inline constexpr int kKochFirstLevel = 2;   // characters a new learner starts with
inline constexpr int kKochGroups = 20;      // groups of a session
inline constexpr int kKochGroupLength = 5;  // characters of a group
inline constexpr int kKochPassPercent = 90; // a session this good adds the next character
inline constexpr int kKochRandomGroupLength = 0;  // group length drawn from 2 to 7 for each group
inline constexpr int kKochShortestGroup = 2, kKochLongestGroup = 7;
inline constexpr int kKochIntroductionRepeats = 5;  // a new character sounds alone this often

// What a session draws from. The new characters (a proper part of `learned`) fill at least a
// quarter of the session between them, so a session whose new character is always missed cannot
// pass; the weak ones are drawn twice as often as the rest.
struct KochDraw {
  std::string_view learned;
  std::string_view newCharacters;
  std::string_view weak;
};

// `groups` groups of `groupLength` characters (kKochRandomGroupLength: 2 to 7 each), one blank
// between them.
std::string kochGroups(const KochDraw& draw, int groups, int groupLength, Random& random);

// Groups that fill about `minutes` at `wordsPerMinute` (PARIS: five characters and a blank a word).
int kochGroupsForMinutes(double minutes, double wordsPerMinute, int groupLength);

}  // namespace tambril::morse
