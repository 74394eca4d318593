/*
 * Builds the text cells of two statistics tables, one with a row for each practice and one with a
 * row for each character's reaction time. Both read their figures for one code from the
 * ProgressReader and join them with texts kept there under keys of the material module. Headers
 * and rows come from separate functions, so a column added or moved in one must be changed in the
 * other.
 */
#include "platform/qt/statistics_sources.h"

#include <cmath>

#include "material/recognition_timer.h"
#include "material/score_table.h"
#include "morse/timing.h"
#include "text/sjis.h"

namespace tambril::qt {
namespace {

struct SourceName {
  progress::Source source;
  // UTF-8, decoded by sourceRows() when it fills the row.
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
    {progress::Source::Instant, "瞬時認識", nullptr},
};

}  // namespace

QStringList sourceHeaders() {
  return {QStringLiteral("練習"), QStringLiteral("正解"), QStringLiteral("回数"), QStringLiteral("正答率 (%)"),
          QStringLiteral("平均速度 (字/分)"), QStringLiteral("ベストスコア")};
}

std::vector<QStringList> sourceRows(const progress::ProgressReader& reader, morse::Language code) {
  std::vector<QStringList> rows;
  for (const progress::SourceFigures& f : reader.sources(code)) {
    // Stays null for a source without an entry in kSources; its row then shows the source's number
    // as the name and "-" as the best score.
    const SourceName* named = nullptr;
    for (const SourceName& s : kSources)
      if (s.source == f.source) named = &s;
    QString best = QStringLiteral("-");
    if (named && named->scoresKey) {
      const auto scores = material::parseScores(
          reader.value(material::scoresKey(named->scoresKey, code)).value_or(""));
      // Takes the first score as the best, so it relies on the order parseScores() gives.
      if (!scores.empty()) best = QString::number(scores.front().points);
    }
    // The casts avoid a whole-number division: 7 right of 8 shows 87.5. A total of 0 shows 0.0
    // instead of dividing by zero.
    const double percent = f.total > 0 ? 100.0 * static_cast<double>(f.right) / static_cast<double>(f.total) : 0;
    rows.push_back({named ? QString::fromUtf8(named->name) : QString::number(static_cast<int>(f.source)),
                    QString::number(f.right), QString::number(f.total), QString::number(percent, 'f', 1),
                    QString::number(morse::speedCpmFor(static_cast<int>(std::lround(f.meanSpeedTempo)))), best});
  }
  return rows;
}

QStringList reactionHeaders() {
  return {QStringLiteral("文字"), QStringLiteral("反応時間の中央値 (ミリ秒)"), QStringLiteral("回数"),
          QStringLiteral("正答率 (%)")};
}

std::vector<QStringList> reactionRows(const progress::ProgressReader& reader, morse::Language code) {
  const std::string kept = reader.value(material::reactionsKey(code)).value_or("");
  const std::vector<progress::CharacterAccuracy> accuracy = reader.accuracy(code, progress::Source::Instant);
  std::vector<QStringList> rows;
  for (const material::ReactionFigures& f : material::slowestByMedian(kept)) {
    // Remains "-" when the character has no counted answers under Instant, so that a missing
    // figure does not look like 0 %.
    QString share = QStringLiteral("-");
    for (const progress::CharacterAccuracy& a : accuracy)
      if (a.character == f.character && a.total > 0)
        share = QString::number(100.0 * static_cast<double>(a.right) / static_cast<double>(a.total), 'f', 1);
    rows.push_back({QString::fromStdString(text::utf8(f.character)), QString::number(f.median.count()),
                    QString::number(f.count), share});
  }
  return rows;
}

}  // namespace tambril::qt
