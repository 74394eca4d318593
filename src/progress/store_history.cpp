// The Koch course's history and the accuracy of recent answers.
#include <sqlite3.h>

#include "progress/statement.h"
#include "progress/store.h"

namespace tambril::progress {

bool Store::recordKochSession(const KochSession& s) {
  // A single INSERT is its own transaction, so no BEGIN is needed.
  Statement q(db_, "INSERT INTO koch_sessions (time, code, level, percent, passed) VALUES (?, ?, ?, ?, ?)");
  q.bind(1, s.time).bind(2, static_cast<int>(s.code)).bind(3, s.level).bind(4, s.percent).bind(5, s.passed ? 1 : 0);
  return q.run() || fail("書き込み");
}

// Ordered by id, hence in the order recorded, whatever the times say.
std::vector<KochSession> Store::kochSessions(morse::Language code) const {
  Statement q(db_, "SELECT time, code, level, percent, passed FROM koch_sessions WHERE code = ? ORDER BY id");
  q.bind(1, static_cast<int>(code));
  std::vector<KochSession> out;
  while (q.row())
    out.push_back({q.integer(0), static_cast<morse::Language>(q.integer(1)), static_cast<int>(q.integer(2)),
                   static_cast<int>(q.integer(3)), q.integer(4) != 0});
  if (!q.ok()) error_ = sqlite3_errmsg(db_);
  return out;
}

// Ranks each character's answers by id from the newest (age 1) and keeps a row that meets either
// limit. With lastAnswers 20, a character answered 35 times since `since` counts all 35, one
// answered 3 times since then counts its last 20, and one with 12 answers in all counts 12. Extra
// characters (verdict 3) are left out before the ranking, so they use up no places.
std::vector<CharacterAccuracy> Store::recentAccuracy(morse::Language code, int64_t since, int lastAnswers) const {
  // Both windows end at the newest answer, so their union is whichever holds more.
  Statement q(db_,
              "SELECT sent, SUM(verdict = 0), COUNT(*) AS n FROM ("
              " SELECT sent, verdict, time, ROW_NUMBER() OVER (PARTITION BY sent ORDER BY id DESC) AS age"
              " FROM answers WHERE code = ? AND verdict != 3)"
              " WHERE age <= ? OR time >= ?"
              " GROUP BY sent ORDER BY CAST(SUM(verdict = 0) AS REAL) / COUNT(*), n DESC, sent");
  q.bind(1, static_cast<int>(code)).bind(2, lastAnswers).bind(3, since);
  std::vector<CharacterAccuracy> out;
  while (q.row()) out.push_back({q.bytes(0), q.integer(1), q.integer(2)});
  if (!q.ok()) error_ = sqlite3_errmsg(db_);
  return out;
}

}  // namespace tambril::progress
