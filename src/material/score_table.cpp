/*
 * Reads a score table from its kept text, puts a new entry in its place and writes the text back.
 * parseScores() keeps the order of the lines and doesn't sort, so insertScore() relies on the
 * table being best first already.
 */
#include "material/score_table.h"

#include <sstream>

namespace tambril::material {

std::vector<ScoreEntry> parseScores(const std::string& kept) {
  std::vector<ScoreEntry> scores;
  std::stringstream lines(kept);
  for (std::string line; std::getline(lines, line) && scores.size() < kScoresKept;) {
    std::stringstream fields(line);
    ScoreEntry e;
    if (fields >> e.points >> e.calls >> e.right >> e.wpm >> e.time && e.points >= 0 && e.right <= e.calls)
      scores.push_back(e);
  }
  return scores;
}

std::string scoresText(const std::vector<ScoreEntry>& scores) {
  std::string out;
  for (const ScoreEntry& e : scores)
    out += std::to_string(e.points) + " " + std::to_string(e.calls) + " " + std::to_string(e.right) + " " +
           std::to_string(e.wpm) + " " + std::to_string(e.time) + "\n";
  return out;
}

size_t insertScore(std::vector<ScoreEntry>& scores, const ScoreEntry& entry) {
  // Passes equal points, so the older entry stays ahead: 200 put into 300, 200, 100 lands at index
  // 2, rank 3.
  size_t at = 0;
  while (at < scores.size() && scores[at].points >= entry.points) ++at;
  // In a full table an entry that only ties with the last one is not taken in.
  if (at >= kScoresKept) return 0;
  scores.insert(scores.begin() + static_cast<long>(at), entry);
  if (scores.size() > kScoresKept) scores.resize(kScoresKept);
  return at + 1;
}

}  // namespace tambril::material
