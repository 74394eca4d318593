// The statistics window's additions: each character's recent answers beside all of them, the
// Koch course's level and sessions, a failed read told as such, and the level dialog.
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QFile>

#include "morse/language.h"
#include "platform/qt/additions_help.h"
#include "platform/qt/koch_level_dialog.h"
#include "platform/qt/statistics_window.h"
#include "progress/store.h"
#include "qt_test_support.h"
#include "statistics_settle.h"

namespace tambril::qt::testing {
namespace {

using progress::Verdict;

// An SQLite file of one empty page that claims the store's schema version but holds no table,
// as another program could leave it.
void writeHollowStore(const QString& path) {
  QByteArray page(4096, '\0');
  // The length of 16 takes in the NUL that closes the magic string. Measured as a C string it
  // would be 15 bytes, and replace() would leave a page of 4095 bytes, short of the size it
  // claims.
  page.replace(0, 16, QByteArray("SQLite format 3\0", 16));
  const unsigned char header[] = {0x10, 0x00, 1, 1, 0, 64, 32, 32};  // page size 4096, rollback journal
  for (int i = 0; i < 8; ++i) page[16 + i] = static_cast<char>(header[i]);
  // SQLite's header numbers are big-endian over four bytes, so this and the next three lines set
  // just the lowest byte of each field. One byte holds a version of 255 at most.
  page[31] = 1;                                                   // one page
  page[47] = 4;                                                   // schema format
  page[59] = 1;                                                   // text in UTF-8
  page[63] = static_cast<char>(progress::Store::kSchemaVersion);  // user_version
  // On page 1 the tree header follows the 100 bytes of the file header. The cell count at 103 and
  // 104 stays zero, so the schema lists no table; 0x10 at 105 is the high byte of 0x1000, 4096.
  page[100] = 0x0D;                                               // sqlite_master, an empty leaf
  page[105] = 0x10;                                               // its cells from byte 4096
  QFile file(path);
  // A failed assertion returns from this helper alone; the calling test runs on.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(page);
}

// Each test gets a new store in a folder of its own. It writes through `store`, and the window
// reads the same file by its path, so the data is recorded before the window is built.
struct StatisticsKochTest : ::testing::Test {
  void SetUp() override {
    store = progress::Store::open(path().toStdString()).store;
    ASSERT_TRUE(store);
  }
  QString path() const { return dir.filePath("p.sqlite"); }
  // Records `times` equal answers in one batch. A verdict other than Right is kept as answered
  // "E", so `sent` must be another character for a wrong answer to make sense.
  void add(const std::string& sent, Verdict v, int times, int64_t time) {
    std::vector<progress::Answer> batch(times, {time, morse::kEuropean, 100, progress::Source::Answering, sent,
                                                v == Verdict::Right ? sent : "E", v});
    ASSERT_TRUE(store->record(batch));
  }
  std::string storePath() const { return path().toStdString(); }
  // Every cell of the row must hold an item: item() gives null for a row past the end, and text()
  // on that would crash.
  static QStringList row(QTableWidget* t, int r) {
    QStringList cells;
    for (int c = 0; c < t->columnCount(); ++c) cells << t->item(r, c)->text();
    return cells;
  }
  // Declared before the store, so the store is destroyed first and the folder is removed after it.
  QTemporaryDir dir;
  std::unique_ptr<progress::Store> store;
};

TEST_F(StatisticsKochTest, RecentAnswersLeaveOutWhatWasMissedLongAgo) {
  // Ninety days ago lies outside the 30 days, and K's 200 newer answers push the 300 old ones out
  // of the last 200 too, so either limit leaves them out.
  const int64_t now = QDateTime::currentSecsSinceEpoch(), longAgo = now - 90 * 86400;
  add("K", Verdict::Wrong, 300, longAgo);
  add("K", Verdict::Right, 200, now - 60);
  add("M", Verdict::Wrong, 1, now - 60);
  add("M", Verdict::Right, 3, now - 60);
  StatisticsWindow w(storePath(), {}, morse::kEuropean);
  settle(w);
  auto* accuracy = w.findChild<QTableWidget*>("AccuracyTable");
  ASSERT_TRUE(accuracy);
  // Over all answers K has 200 right of 300 + 200, 40.0 %, and stands above M with its 75.0 %.
  EXPECT_EQ(row(accuracy, 0), (QStringList{"K", "200", "500", "40.0"}));
  auto* period = w.findChild<QComboBox*>("PeriodSelector");
  ASSERT_TRUE(period);
  period->setCurrentIndex(1);
  // Another period is another read by the worker, so the table holds the new figures only after
  // this.
  settle(w);
  EXPECT_TRUE(period->currentText().contains("200 回か 30 日間"));
  EXPECT_EQ(row(accuracy, 0), (QStringList{"M", "3", "4", "75.0"}));
  // Without the old misses K is at 200 of 200 and changes places with M, whose four answers are
  // all recent.
  EXPECT_EQ(row(accuracy, 1), (QStringList{"K", "200", "200", "100.0"}));
  // The window is not shown in this test, so isVisible() would be false whatever the label's
  // state. isVisibleTo() tells whether it would appear with the window.
  EXPECT_FALSE(w.findChild<QLabel*>("ReadProblem")->isVisibleTo(&w));
}

TEST_F(StatisticsKochTest, TheKochPageShowsTheLevelLearnedAndTheSessionsNewestFirst) {
  ASSERT_TRUE(store->setLevel(morse::kEuropean, 4));
  // Recorded oldest first, an hour apart, so that the newest-first order of the table differs from
  // the order of recording.
  ASSERT_TRUE(store->recordKochSession({1700006400, morse::kEuropean, 3, 93, true}));
  ASSERT_TRUE(store->recordKochSession({1700010000, morse::kEuropean, 4, 71, false}));
  StatisticsWindow w(storePath(), {}, morse::kEuropean);
  settle(w);
  auto* level = w.findChild<QLabel*>("KochLevelShown");
  auto* sessions = w.findChild<QTableWidget*>("KochHistoryTable");
  ASSERT_TRUE(level && sessions);
  EXPECT_TRUE(level->text().contains("レベル 4 文字")) << level->text().toStdString();
  EXPECT_TRUE(level->text().contains("覚えた文字: KMRS"));
  ASSERT_EQ(sessions->rowCount(), 2);
  // The first column, the time, is left out here and checked below for one row.
  EXPECT_EQ(row(sessions, 0).mid(1), (QStringList{"4", "71", "×"}));
  EXPECT_EQ(row(sessions, 1).mid(1), (QStringList{"3", "93", "○"}));
  // The expected text goes through local time as well, so it holds in any time zone.
  EXPECT_EQ(row(sessions, 1)[0], QDateTime::fromSecsSinceEpoch(1700006400).toString("yyyy-MM-dd HH:mm"));
  // Wabun has none yet, and says so.
  w.showCode(morse::kJapanese);
  // The level and sessions above belong to the European code alone. The widgets found before are
  // filled again, not replaced, so their pointers still serve.
  settle(w);
  EXPECT_EQ(sessions->rowCount(), 0);
  EXPECT_TRUE(level->text().contains("まだ Koch法で練習していません"));
}

TEST(StatisticsWindowRead, AFailedReadIsToldNotShownAsNoStatistics) {
  QTemporaryDir dir;
  writeHollowStore(dir.filePath("hollow.sqlite"));
  auto opened = progress::Store::open(dir.filePath("hollow.sqlite").toStdString());
  // The hollow file has to open without complaint, or the test would not reach the failure it is
  // about, which comes when the window reads.
  ASSERT_TRUE(opened.store) << opened.error;
  StatisticsWindow w(dir.filePath("hollow.sqlite").toStdString(), {}, morse::kEuropean);
  settle(w);
  auto* problem = w.findChild<QLabel*>("ReadProblem");
  ASSERT_TRUE(problem);
  EXPECT_TRUE(problem->isVisibleTo(&w));
  EXPECT_TRUE(problem->text().contains("成績を読み込めません")) << problem->text().toStdString();
}

TEST(KochLevelDialog, StartsAtTheKeptLevelStepsBackOneOrStartsAgain) {
  struct Case {
    const char* button;  // clicked before 始める, or none
    std::optional<int> chosen;
  };
  // From level 7, with 2 as the lowest and 40 as the highest, one step back gives 6, starting
  // again gives 2, and cancelling gives no level at all.
  for (const Case& k : {Case{nullptr, 7}, Case{"KochStepBack", 6}, Case{"KochRestart", 2}, Case{"cancel", std::nullopt}}) {
    SCOPED_TRACE(k.button ? k.button : "start");
    QString summary;
    // Set up before askKochLevel() is called, as that returns only once the dialog has been
    // answered.
    whenDialogOpens<QDialog>([&](QDialog* d) {
      summary = d->findChild<QLabel*>("KochSummary")->text();
      EXPECT_EQ(d->findChild<QSpinBox*>("KochLevel")->value(), 7);
      if (k.button && std::string(k.button) == "cancel") return d->reject();
      // These buttons only change the level; the click on 始める below is what accepts it.
      if (k.button) d->findChild<QPushButton*>(k.button)->click();
      d->findChild<QPushButton*>("KochStart")->click();
    });
    EXPECT_EQ(askKochLevel(nullptr, "Koch法で学習", "欧文 7/40文字", 7, 2, 40), k.chosen);
    EXPECT_EQ(summary, "欧文 7/40文字");
  }
}

// The second help document is the one installed beside TMB.DOC, and each addition's "ヘルプ"
// opens it at its own section.
TEST(AdditionsHelp, TheDocumentDescribesEveryAdditionAndOpensAtTheSectionAsked) {
  // The document as the repository holds it, found in the current folder as a user's would be.
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(TAMBRIL_FIXTURES "/../../data"));
  const QString text = additionsHelpText();
  for (const char* heading : {"■ 設定", "■ 照合", "■ Koch法で学習", "■ 成績", "■ 苦手な文字で強化練習",
                              "■ コールサイン練習", "■ 単語と略語", "■ QSO文", "■ ヘッドコピー", "■ 瞬時認識", "■ 音声で保存",
                              "■ ショートカット", "■ ローマ字のキー"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
  // Matched as a whole indented line, so that "音" is not found merely inside "練習の音".
  for (const char* group : {"速度", "音", "照合", "入力", "動作", "Koch法", "練習の音", "受信状態"})
    EXPECT_TRUE(text.contains(QStringLiteral("\n  ") + QString::fromUtf8(group) + "\n")) << group;
  EXPECT_TRUE(text.contains("@  → ﾞ") && text.contains("[  → ﾟ") && text.contains("{  → ｢"));

  QWidget parent;
  // Returns with the help still open as a child of `parent`, where the checks below find it.
  showAdditionsHelp(&parent, QStringLiteral("成績"));
  // Put back only now, since the help is looked up from the current folder; later tests need their
  // own folder again.
  QDir::setCurrent(before);
  auto* shown = parent.findChild<QPlainTextEdit*>("AdditionsHelpText");
  ASSERT_TRUE(shown);
  // The section asked for is where the text cursor stands: its paragraph is the heading.
  EXPECT_TRUE(shown->textCursor().block().text().startsWith("■ 成績"));
  auto* help = parent.findChild<QDialog*>("AdditionsHelp");
  ASSERT_TRUE(help);
  help->close();
}

}  // namespace
}  // namespace tambril::qt::testing
