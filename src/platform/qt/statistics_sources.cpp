#include "platform/qt/statistics_sources.h"

#include <cmath>

#include "material/score_table.h"
#include "morse/timing.h"

namespace tambril::qt {
namespace {

struct SourceName {
  progress::Source source;
  const char* name;
  const char* scoresKey;  // of the practices that keep their best scores
};
const SourceName kSources[] = {
    {progress::Source::Answering, "5:ｷｰで解答", nullptr},
    {progress::Source::CopyCheck, "受信後に照合", nullptr},
    {progress::Source::Koch, "Koch法で学習", nullptr},
    {progress::Source::Callsign, "コールサイン練習", "callsign"},
    {progress::Source::Words, "単語と略語", "words"},
    {progress::Source::Qso, "QSO文", nullptr},
    {progress::Source::HeadCopy, "ヘッドコピー", nullptr},
};

}  // namespace

QStringList sourceHeaders() {
  return {QStringLiteral("練習"), QStringLiteral("正解"), QStringLiteral("回数"), QStringLiteral("正答率 (%)"),
          QStringLiteral("平均速度 (字/分)"), QStringLiteral("ベストスコア")};
}

std::vector<QStringList> sourceRows(const progress::Store& store, int code) {
  std::vector<QStringList> rows;
  for (const progress::SourceFigures& f : store.sources(code)) {
    const SourceName* named = nullptr;
    for (const SourceName& s : kSources)
      if (s.source == f.source) named = &s;
    QString best = QStringLiteral("-");
    if (named && named->scoresKey) {
      const auto scores = material::parseScores(
          store.value(std::string(named->scoresKey) + ".scores." + std::to_string(code)).value_or(""));
      if (!scores.empty()) best = QString::number(scores.front().points);
    }
    const double percent = f.total > 0 ? 100.0 * static_cast<double>(f.right) / static_cast<double>(f.total) : 0;
    rows.push_back({named ? QString::fromUtf8(named->name) : QString::number(static_cast<int>(f.source)),
                    QString::number(f.right), QString::number(f.total), QString::number(percent, 'f', 1),
                    QString::number(morse::speedCpmFor(static_cast<int>(std::lround(f.meanSpeedTempo)))), best});
  }
  return rows;
}

}  // namespace tambril::qt
