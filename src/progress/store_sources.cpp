// The figures of each practice: how the answers of each source went.
#include "progress/statement.h"
#include "progress/store.h"

namespace tambril::progress {

std::vector<SourceFigures> Store::sources(morse::Language code) const {
  // Extra characters were never sent, so they have no accuracy.
  Statement q(db_,
              "SELECT source, SUM(verdict = 0), COUNT(*), AVG(speed) FROM answers WHERE code = ? AND verdict != 3"
              " GROUP BY source ORDER BY source");
  q.bind(1, static_cast<int>(code));
  std::vector<SourceFigures> out;
  while (q.row()) out.push_back({static_cast<Source>(q.integer(0)), q.integer(1), q.integer(2), q.real(3)});
  if (!q.ok()) error_ = sqlite3_errmsg(db_);
  return out;
}

}  // namespace tambril::progress
