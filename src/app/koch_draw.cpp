/*
 * Turns a level into the plan of one Koch session. The learning order is cut at the level to give
 * the learned characters; the newest of them is favoured, and the progress log then tells which of
 * the others were answered poorly. The length comes either from a number of minutes at the
 * session's speed or from a fixed number of groups.
 */
#include "app/koch_draw.h"

#include <algorithm>

#include "morse/effective_speed.h"
#include "morse/koch.h"
#include "morse/language.h"
#include "progress/weakest.h"

namespace tambril {
namespace {

constexpr double kWeakBelow = 0.8;  // the Wilson lower bound of a weak character
constexpr size_t kMostWeak = 3;
constexpr int64_t kLeastAnswersJudged = 10;

std::string weakAmong(Core& c, const std::string& learned, const std::string& favoured) {
  std::vector<std::pair<double, char>> weak;
  for (const progress::CharacterAccuracy& row : c.progress.recentAccuracy(c.s.language)) {
    if (row.character.size() != 1 || row.total < kLeastAnswersJudged) continue;
    const char ch = row.character[0];
    if (learned.find(ch) == std::string::npos || favoured.find(ch) != std::string::npos) continue;
    // The bound lies below the plain share of right answers, further below the fewer the answers,
    // so a short record needs a better share to stay out of the weak ones.
    const double bound = progress::wilsonLowerBound(row.right, row.total);
    if (bound < kWeakBelow) weak.push_back({bound, ch});
  }
  // Pairs sort by bound and then by character, so the worst are kept and ties fall the same way
  // each time.
  std::sort(weak.begin(), weak.end());
  std::string out;
  for (size_t i = 0; i < weak.size() && i < kMostWeak; ++i) out += weak[i].second;
  return out;
}

}  // namespace

std::string_view kochOrderNow(const Core& c) {
  return morse::kochOrder(c.s.language, c.s.language == morse::kEuropean && c.preferences.koch.prosigns);
}

KochPlan planKochSession(Core& c, int level) {
  const KochSettings& k = c.preferences.koch;
  KochPlan p;
  p.order = kochOrderNow(c);
  p.level = level;
  // The level must be at least 1: with nothing learned, the `size() - 1` below would wrap round. A
  // level past the end takes the whole order.
  p.learned = p.order.substr(0, static_cast<size_t>(level));
  const auto sessions = c.progress.kochSessions(c.s.language);
  const bool firstAtLevel =
      std::none_of(sessions.begin(), sessions.end(), [&](const progress::KochSession& s) { return s.level == level; });
  // The course's very first session introduces both of its characters.
  if (firstAtLevel) p.introduced = sessions.empty() && level == morse::kKochFirstLevel ? p.learned : p.learned.substr(p.learned.size() - 1);
  if (level > morse::kKochFirstLevel) p.newCharacters = p.learned.substr(p.learned.size() - 1);
  p.weak = weakAmong(c, p.learned, p.newCharacters);
  p.groupLength = k.groupLength;
  if (k.minutes > 0) {
    const int tempo = k.tempo > 0 ? k.tempo : c.s.speedTempo;
    const int effective = effectiveTempoNow(c);
    // The slower effective tempo counts when one is set: tempo 100 with effective 60 plans for 60,
    // with effective 0 for 100.
    p.groups = morse::kochGroupsForMinutes(k.minutes, morse::wordsPerMinute(effective > 0 && effective < tempo ? effective : tempo),
                                           k.groupLength);
  } else {
    p.groups = k.groups;
  }
  return p;
}

}  // namespace tambril
