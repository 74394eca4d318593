#pragma once
// The best scores of a practice per code, best first, as one text the store keeps:
// a line per score, "points calls right wpm time".

#include <cstdint>
#include <string>
#include <vector>

#include "morse/language.h"

namespace tambril::material {

struct ScoreEntry {
  int points = 0;
  int calls = 0, right = 0;
  int wpm = 0;         // the speed at the end of the session
  int64_t time = 0;    // seconds since 1970-01-01 UTC
  bool operator==(const ScoreEntry&) const = default;
};

inline constexpr size_t kScoresKept = 10;
// The key the store keeps a practice's table of a code under ("callsign.scores.1").
inline std::string scoresKey(const std::string& practice, morse::Language code) {
  return practice + ".scores." + std::to_string(static_cast<int>(code));
}

// Lines that do not read as an entry are left out.
std::vector<ScoreEntry> parseScores(const std::string& kept);
std::string scoresText(const std::vector<ScoreEntry>& scores);
// Puts `entry` in its place (after equal points already there) and keeps the best kScoresKept;
// returns its 1-based rank, or 0 when it is not among them.
size_t insertScore(std::vector<ScoreEntry>& scores, const ScoreEntry& entry);

}  // namespace tambril::material
