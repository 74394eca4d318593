// The statistics window's tab of the practices: each practice's answers in the code shown, with
// the best score of those that keep one.
#include <QComboBox>
#include <QTableWidget>
#include <QTemporaryDir>

#include "material/recognition_timer.h"
#include "material/score_table.h"
#include "morse/language.h"
#include "platform/qt/statistics_window.h"
#include "progress/store.h"
#include "qt_test_support.h"
#include "statistics_settle.h"

namespace tambril::qt::testing {
namespace {

using progress::Source;
using progress::Verdict;

TEST(StatisticsSources, EachPracticeHasItsRowInTheCodeShownWithItsBestScore) {
  QTemporaryDir dir;
  auto store = progress::Store::open(dir.filePath("p.sqlite").toStdString()).store;
  ASSERT_TRUE(store);
  // Sent and answered are "A" whatever the verdict, so the counts below can come only from the
  // verdicts.
  auto add = [&](morse::Language code, Source source, Verdict v, int times, int tempo) {
    ASSERT_TRUE(store->record(std::vector<progress::Answer>(times, {1700000000, code, tempo, source, "A", "A", v})));
  };
  add(morse::kEuropean, Source::Answering, Verdict::Right, 3, 140);
  add(morse::kEuropean, Source::Answering, Verdict::Wrong, 1, 140);
  add(morse::kEuropean, Source::Callsign, Verdict::Right, 9, 140);
  // A missed answer counts in the total and in the mean speed: (9 × 140 + 210) / 10 = 147.
  add(morse::kEuropean, Source::Callsign, Verdict::Missed, 1, 210);
  // If these counted, the row would show 9 of 15, 60.0 %, and a mean tempo near 145.
  add(morse::kEuropean, Source::Callsign, Verdict::Extra, 5, 140);  // never sent: not counted
  add(morse::kJapanese, Source::Words, Verdict::Right, 2, 140);
  // Two scores are kept so that the table has to pick the higher, 420. The practices without
  // scores show "-".
  ASSERT_TRUE(store->setValue("callsign.scores.1", material::scoresText({{.points = 420}, {.points = 300}})));

  StatisticsWindow window(dir.filePath("p.sqlite").toStdString(), {}, morse::kEuropean);
  settle(window);
  auto* table = window.findChild<QTableWidget*>("SourceTable");
  ASSERT_NE(table, nullptr);
  // Reads the table afresh at each call, so it serves again after the code is changed.
  auto rows = [table] {
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < table->columnCount(); ++c) cells << table->item(r, c)->text();
      out << cells.join("|");
    }
    return out;
  };
  // Mean speeds in 字/分: 140 is 100, the callsign answers average 147 (105).
  EXPECT_EQ(rows(), (QStringList{"5:ｷｰで解答|3|4|75.0|100|-", "コールサイン練習|9|10|90.0|105|420"}));
  window.showCode(morse::kJapanese);
  settle(window);
  // The European rows are gone, and Words, which had no row before, has the only one.
  EXPECT_EQ(rows(), (QStringList{"単語と略語|2|2|100.0|100|-"}));
}

TEST(StatisticsSources, TheSlowestCharactersOfInstantRecognitionComeFirstWithTheirShareRight) {
  QTemporaryDir dir;
  auto store = progress::Store::open(dir.filePath("p.sqlite").toStdString()).store;
  ASSERT_TRUE(store);
  // The text answered equals the text sent even for a wrong verdict, so the share right must
  // follow the verdict.
  auto add = [&](const char* sent, Source source, Verdict v) {
    ASSERT_TRUE(store->record(progress::Answer{1700000000, morse::kEuropean, 140, source, sent, sent, v}));
  };
  add("Q", Source::Instant, Verdict::Right);
  add("Q", Source::Instant, Verdict::Wrong);
  add("E", Source::Instant, Verdict::Right);
  // Counted, it would bring E down from 1 of 1 to 1 of 2, 50.0 %.
  add("E", Source::Answering, Verdict::Wrong);  // another practice's answer: not in the share
  std::string kept;
  // addReaction() returns the kept text with one more time in it, so each result is passed to the
  // next call. The two characters are mixed to show that their times are kept apart.
  for (auto [ch, ms] : {std::pair{'E', 200}, {'Q', 900}, {'Q', 700}, {'E', 300}, {'E', 250}})
    kept = material::addReaction(kept, static_cast<unsigned char>(ch), std::chrono::milliseconds(ms));
  ASSERT_TRUE(store->setValue(material::reactionsKey(morse::kEuropean), kept));
  StatisticsWindow window(dir.filePath("p.sqlite").toStdString(), {}, morse::kEuropean);
  settle(window);
  auto* table = window.findChild<QTableWidget*>("ReactionTable");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCount(), 2);
  QStringList first, second;
  for (int c = 0; c < table->columnCount(); ++c) first << table->item(0, c)->text(), second << table->item(1, c)->text();
  // Q's 900 and 700 ms give 800, and one of its two answers was right.
  EXPECT_EQ(first.join("|"), "Q|800|2|50.0");
  // E's 200, 300 and 250 ms give 250. The 3 counts the reaction times, while the share rests on
  // its single answer in this practice.
  EXPECT_EQ(second.join("|"), "E|250|3|100.0");
}

}  // namespace
}  // namespace tambril::qt::testing
