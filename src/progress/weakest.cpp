/*
 * Ranks characters by the lower Wilson bound of their share right, so a short run of right answers
 * does not count as mastery.
 */
#include "progress/weakest.h"

#include <algorithm>
#include <cmath>

namespace tambril::progress {

double wilsonLowerBound(int64_t right, int64_t total) {
  if (total <= 0) return 0;
  constexpr double z = 1.959963984540054;
  const double n = static_cast<double>(total), p = static_cast<double>(right) / n;
  // 10 right of 10 gives about 0.72 and 90 of 100 about 0.83, so the character with the flawless
  // but short record is drilled first.
  const double centre = p + z * z / (2 * n);
  const double spread = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
  return std::max(0.0, (centre - spread) / (1 + z * z / n));
}

std::vector<std::string> weakestCharacters(const std::vector<CharacterAccuracy>& rows, const WeakestRule& rule) {
  struct Judged {
    double bound;
    // Points into the caller's `rows`, so the list must not outlive this call.
    const CharacterAccuracy* row;
  };
  std::vector<Judged> judged;
  for (const CharacterAccuracy& r : rows)
    if (r.total >= rule.leastAnswers) judged.push_back({wilsonLowerBound(r.right, r.total), &r});
  if (judged.size() < rule.fewest) return {};
  std::sort(judged.begin(), judged.end(), [](const Judged& a, const Judged& b) {
    if (a.bound != b.bound) return a.bound < b.bound;
    if (a.row->total != b.row->total) return a.row->total > b.row->total;
    return a.row->character < b.row->character;
  });
  std::vector<std::string> out;
  for (size_t i = 0; i < judged.size() && i < rule.most; ++i) out.push_back(judged[i].row->character);
  return out;
}

}  // namespace tambril::progress
