// The statistics window's additions: each character's recent answers beside all of them, the
// Koch course's level and sessions, a failed read told as such, and the level dialog.
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <sqlite3.h>

#include "morse/language.h"
#include "platform/qt/koch_level_dialog.h"
#include "platform/qt/statistics_window.h"
#include "qt_test_support.h"

namespace tambril::qt::testing {
namespace {

using progress::Verdict;

struct StatisticsKochTest : ::testing::Test {
  void SetUp() override {
    store = progress::Store::open(path().toStdString()).store;
    ASSERT_TRUE(store);
  }
  QString path() const { return dir.filePath("p.sqlite"); }
  void add(const std::string& sent, Verdict v, int times, int64_t time) {
    std::vector<progress::Answer> batch(times, {time, morse::kEuropean, 100, progress::Source::Answering, sent,
                                                v == Verdict::Right ? sent : "E", v});
    ASSERT_TRUE(store->record(batch));
  }
  static QStringList row(QTableWidget* t, int r) {
    QStringList cells;
    for (int c = 0; c < t->columnCount(); ++c) cells << t->item(r, c)->text();
    return cells;
  }
  QTemporaryDir dir;
  std::unique_ptr<progress::Store> store;
};

TEST_F(StatisticsKochTest, RecentAnswersLeaveOutWhatWasMissedLongAgo) {
  const int64_t now = QDateTime::currentSecsSinceEpoch(), longAgo = now - 90 * 86400;
  add("K", Verdict::Wrong, 300, longAgo);
  add("K", Verdict::Right, 200, now - 60);
  add("M", Verdict::Wrong, 1, now - 60);
  add("M", Verdict::Right, 3, now - 60);
  StatisticsWindow w(store.get(), {}, morse::kEuropean);
  auto* accuracy = w.findChild<QTableWidget*>("AccuracyTable");
  ASSERT_TRUE(accuracy);
  EXPECT_EQ(row(accuracy, 0), (QStringList{"K", "200", "500", "40.0"}));
  auto* period = w.findChild<QComboBox*>("PeriodSelector");
  ASSERT_TRUE(period);
  period->setCurrentIndex(1);
  EXPECT_TRUE(period->currentText().contains("200 回か 30 日間"));
  EXPECT_EQ(row(accuracy, 0), (QStringList{"M", "3", "4", "75.0"}));
  EXPECT_EQ(row(accuracy, 1), (QStringList{"K", "200", "200", "100.0"}));
  EXPECT_FALSE(w.findChild<QLabel*>("ReadProblem")->isVisibleTo(&w));
}

TEST_F(StatisticsKochTest, TheKochPageShowsTheLevelLearnedAndTheSessionsNewestFirst) {
  ASSERT_TRUE(store->setLevel(morse::kEuropean, 4));
  ASSERT_TRUE(store->recordKochSession({1700006400, morse::kEuropean, 3, 93, true}));
  ASSERT_TRUE(store->recordKochSession({1700010000, morse::kEuropean, 4, 71, false}));
  StatisticsWindow w(store.get(), {}, morse::kEuropean);
  auto* level = w.findChild<QLabel*>("KochLevelShown");
  auto* sessions = w.findChild<QTableWidget*>("KochHistoryTable");
  ASSERT_TRUE(level && sessions);
  EXPECT_TRUE(level->text().contains("レベル 4 文字")) << level->text().toStdString();
  EXPECT_TRUE(level->text().contains("覚えた文字: KMRS"));
  ASSERT_EQ(sessions->rowCount(), 2);
  EXPECT_EQ(row(sessions, 0).mid(1), (QStringList{"4", "71", "×"}));
  EXPECT_EQ(row(sessions, 1).mid(1), (QStringList{"3", "93", "○"}));
  EXPECT_EQ(row(sessions, 1)[0], QDateTime::fromSecsSinceEpoch(1700006400).toString("yyyy-MM-dd HH:mm"));
  // Wabun has none yet, and says so.
  w.showCode(morse::kJapanese);
  EXPECT_EQ(sessions->rowCount(), 0);
  EXPECT_TRUE(level->text().contains("まだ Koch法で練習していません"));
}

TEST_F(StatisticsKochTest, AFailedReadIsToldNotShownAsNoStatistics) {
  add("K", Verdict::Right, 3, 1700006400);
  // Another program takes the tables away under the open store.
  sqlite3* db = nullptr;
  sqlite3_open(path().toUtf8().constData(), &db);
  sqlite3_exec(db, "DROP TABLE answers; DROP TABLE koch_sessions;", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  StatisticsWindow w(store.get(), {}, morse::kEuropean);
  auto* problem = w.findChild<QLabel*>("ReadProblem");
  ASSERT_TRUE(problem);
  EXPECT_TRUE(problem->isVisibleTo(&w));
  EXPECT_TRUE(problem->text().contains("成績を読み込めません")) << problem->text().toStdString();
  EXPECT_TRUE(w.findChild<QLabel*>("KochLevelShown")->text().contains("読み込めません"));
}

TEST(KochLevelDialog, StartsAtTheKeptLevelStepsBackOneOrStartsAgain) {
  struct Case {
    const char* button;  // clicked before 始める, or none
    std::optional<int> chosen;
  };
  for (const Case& k : {Case{nullptr, 7}, Case{"KochStepBack", 6}, Case{"KochRestart", 2}, Case{"cancel", std::nullopt}}) {
    SCOPED_TRACE(k.button ? k.button : "start");
    QString summary;
    whenDialogOpens<QDialog>([&](QDialog* d) {
      summary = d->findChild<QLabel*>("KochSummary")->text();
      EXPECT_EQ(d->findChild<QSpinBox*>("KochLevel")->value(), 7);
      if (k.button && std::string(k.button) == "cancel") return d->reject();
      if (k.button) d->findChild<QPushButton*>(k.button)->click();
      d->findChild<QPushButton*>("KochStart")->click();
    });
    EXPECT_EQ(askKochLevel(nullptr, "Koch法で学習", "欧文 7/40文字", 7, 2, 40), k.chosen);
    EXPECT_EQ(summary, "欧文 7/40文字");
  }
}

}  // namespace
}  // namespace tambril::qt::testing
