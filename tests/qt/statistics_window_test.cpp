// The statistics window over a filled temporary store: the figures shown for each code, the
// charts, the CSV export, the window without a store, and the menu item that opens it.
#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QScrollArea>
#include <QBarSet>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <thread>

#include "formats/window_layout.h"
#include "morse/language.h"
#include "morse/timing.h"
#include "platform/qt/statistics_menu.h"
#include "platform/qt/statistics_window.h"
#include "progress/answers_csv.h"
#include "progress/store.h"
#include "qt_test_support.h"
#include "statistics_settle.h"
#include "text/sjis.h"

namespace tambril::qt::testing {
namespace {

using progress::Verdict;

constexpr int64_t kDay1 = 1700006400;  // 2023-11-15 00:00 UTC
// Both times are midnights in UTC, so the two batches fall on neighbouring days.
constexpr int64_t kDay2 = kDay1 + 86400;

// A store filled with known figures: in the European code A is right 9 times of 10 on the first
// day and B once of 4 on the second; in Wabun ﾈ is right once of 5 on the second. The expected
// numbers of the tests follow from these.
class StatisticsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The answers are grouped into local days, and west of Greenwich a midnight in UTC belongs to
    // the day before. tzset() makes the C library take up the new zone.
    setenv("TZ", "UTC", 1);
    tzset();
    store = progress::Store::open(dir.filePath("p.sqlite").toStdString()).store;
    ASSERT_TRUE(store);
    add(morse::kEuropean, "A", "A", Verdict::Right, 9, kDay1);
    add(morse::kEuropean, "A", "N", Verdict::Wrong, 1, kDay1);
    add(morse::kEuropean, "B", "B", Verdict::Right, 1, kDay2);
    add(morse::kEuropean, "B", "D", Verdict::Wrong, 3, kDay2);
    // The store holds text in Shift-JIS, where a half-width kana is a single byte.
    add(morse::kJapanese, text::sjis("ﾈ"), text::sjis("ﾚ"), Verdict::Wrong, 4, kDay2);
    add(morse::kJapanese, text::sjis("ﾈ"), text::sjis("ﾈ"), Verdict::Right, 1, kDay2);
  }
  // Records `times` equal answers at tempo 100, the tempo the speed checks below count on.
  void add(morse::Language code, const std::string& sent, const std::string& answered, Verdict v, int times, int64_t time) {
    std::vector<progress::Answer> batch(times, {time, code, 100, progress::Source::Answering, sent, answered, v});
    ASSERT_TRUE(store->record(batch));
  }
  // The row must exist, as item() gives null past the last one.
  static QStringList row(QTableWidget* t, int r) {
    QStringList cells;
    for (int c = 0; c < t->columnCount(); ++c) cells << t->item(r, c)->text();
    return cells;
  }
  std::string path() const { return dir.filePath("p.sqlite").toStdString(); }
  // The first bar set of the chart with that name, or null while the chart has no series or its
  // first is not one of bars. The chart itself must exist.
  static QBarSet* bars(StatisticsWindow& w, const char* chart) {
    auto* series = qobject_cast<QAbstractBarSeries*>(w.findChild<QChartView*>(chart)->chart()->series().value(0));
    return series ? series->barSets().value(0) : nullptr;
  }

  // Before the store, so that the folder outlives the open file.
  QTemporaryDir dir;
  std::unique_ptr<progress::Store> store;
};

// Every character of the chart has a row of its own, at least a label high, for the 26 letters
// and the 54 kana and signs; the chart scrolls inside the window's default size.
TEST_F(StatisticsWindowTest, EveryCharacterOfTheChartHasAReadableLabel) {
  const std::string kana = text::sjis("ｲﾛﾊﾆﾎﾍﾄﾁﾘﾇﾙｦﾜｶﾖﾀﾚｿﾂﾈﾅﾗﾑｳｨﾉｵｸﾔﾏｹﾌｺｴﾃｱｻｷﾕﾒﾐｼｪﾋﾓｾｽﾝﾞﾟｰ､｣") + "(";
  // One byte for each character, which the loop over `kana` below relies on when it makes a
  // one-character string of every byte.
  ASSERT_EQ(kana.size(), 54u);
  for (char c : std::string("CDEFGHIJKLMNOPQRSTUVWXYZ"))  // A and B are in the fixture
    add(morse::kEuropean, std::string(1, c), std::string(1, c), Verdict::Right, 1, kDay1);
  // ﾈ is in the fixture as well, but further answers to a character add no row, so the chart stays
  // at 54.
  for (char c : kana) add(morse::kJapanese, std::string(1, c), std::string(1, c), Verdict::Right, 1, kDay1);
  for (morse::Language code : {morse::kEuropean, morse::kJapanese}) {
    SCOPED_TRACE(code);
    StatisticsWindow w(path(), {}, code);
    settle(w);
    w.show();
    // The plot area measured below has its real size only once the window has been laid out and
    // exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* view = w.findChild<QChartView*>("AccuracyChart");
    ASSERT_TRUE(view);
    auto* series = qobject_cast<QAbstractBarSeries*>(view->chart()->series().value(0));
    ASSERT_TRUE(series);
    // With horizontal bars the characters stand on the vertical axis, which is why the labels are
    // looked up there.
    EXPECT_EQ(series->type(), QAbstractSeries::SeriesTypeHorizontalBar);
    const int count = series->barSets().value(0)->count();
    EXPECT_EQ(count, code == morse::kEuropean ? 26 : 54);
    auto* rows = qobject_cast<QBarCategoryAxis*>(view->chart()->axes(Qt::Vertical).value(0));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->count(), count);
    const int labelHeight = QFontMetrics(rows->labelsFont()).height();
    // The height that each row gets. With labels 16 pixels high, for example, 54 rows need 864
    // pixels, more than the window may have, so the chart has to be taller than its window.
    EXPECT_GE(view->chart()->plotArea().height() / count, labelHeight);
    // The window keeps its size: the chart scrolls.
    EXPECT_LE(w.height(), 768);
    // A widget in a scroll area is a child of the area's viewport, so the area is two parents up.
    EXPECT_NE(view->parentWidget()->parentWidget(), nullptr);
    EXPECT_TRUE(qobject_cast<QScrollArea*>(view->parentWidget()->parentWidget()));
  }
}

TEST_F(StatisticsWindowTest, ShowsEachCodesFiguresWeakestFirstInTablesAndCharts) {
  StatisticsWindow w(path(), {}, morse::kEuropean);
  settle(w);
  auto* accuracy = w.findChild<QTableWidget*>("AccuracyTable");
  auto* confusions = w.findChild<QTableWidget*>("ConfusionTable");
  ASSERT_TRUE(accuracy && confusions);
  ASSERT_EQ(accuracy->rowCount(), 2);
  // B, right once of 4, comes before A with 9 of 10.
  EXPECT_EQ(row(accuracy, 0), (QStringList{"B", "1", "4", "25.0"}));
  EXPECT_EQ(row(accuracy, 1), (QStringList{"A", "9", "10", "90.0"}));
  ASSERT_EQ(confusions->rowCount(), 2);
  // The pair confused three times stands before the one confused once.
  EXPECT_EQ(row(confusions, 0), (QStringList{"B", "D", "3"}));
  EXPECT_EQ(row(confusions, 1), (QStringList{"A", "N", "1"}));

  QBarSet* accuracyBars = bars(w, "AccuracyChart");
  ASSERT_TRUE(accuracyBars);
  EXPECT_EQ(accuracyBars->count(), 2);
  // Drawn from the bottom row up: the weakest, at the top, comes last.
  EXPECT_DOUBLE_EQ(accuracyBars->at(0), 90.0);
  EXPECT_DOUBLE_EQ(accuracyBars->at(1), 25.0);
  // The days' charts are built when their tab is shown.
  EXPECT_TRUE(w.findChild<QChartView*>("DayChart")->chart()->series().isEmpty());
  // Showing the tab starts a read of its own, so the charts are filled only after the settle()
  // that follows.
  w.findChild<QTabWidget*>("StatisticsTabs")->setCurrentIndex(2);
  settle(w);
  const auto lines = w.findChild<QChartView*>("DayChart")->chart()->series();
  // The first line is the share right by day, the second the mean speed.
  ASSERT_EQ(lines.size(), 2);
  auto* byDay = qobject_cast<QLineSeries*>(lines[0]);
  ASSERT_TRUE(byDay);
  ASSERT_EQ(byDay->count(), 2);
  // One point for each day: 9 of 10 on the first, 1 of 4 on the second.
  EXPECT_DOUBLE_EQ(byDay->at(0).y(), 90.0);
  EXPECT_DOUBLE_EQ(byDay->at(1).y(), 25.0);
  QBarSet* perDay = bars(w, "CountChart");
  ASSERT_TRUE(perDay);
  // The answers of each day, right and wrong together: 9 + 1, then 1 + 3.
  EXPECT_DOUBLE_EQ(perDay->at(0), 10.0);
  EXPECT_DOUBLE_EQ(perDay->at(1), 4.0);
  // The speeds in the speed box's unit: 字/分, or 10 WPM for tempo 100 with that option.
  for (const bool wpm : {false, true}) {
    StatisticsWindow days(path(), {}, morse::kEuropean);
    // Set before the tab of the days is shown, since the speeds are drawn in this unit when that
    // chart is built. Hence a new window for each unit.
    days.speedsInWpm = wpm;
    settle(days);
    days.findChild<QTabWidget*>("StatisticsTabs")->setCurrentIndex(2);
    settle(days);
    auto* speeds = qobject_cast<QLineSeries*>(days.findChild<QChartView*>("DayChart")->chart()->series().value(1));
    ASSERT_TRUE(speeds);
    EXPECT_EQ(speeds->name(), wpm ? "平均速度 (WPM)" : "平均速度 (字/分)");
    EXPECT_DOUBLE_EQ(speeds->at(0).y(), wpm ? 10.0 : morse::speedCpmFor(100));
  }

  // The code selector, worked by keys, shows the Wabun figures in full-width kana.
  auto* codes = w.findChild<QComboBox*>("CodeSelector");
  ASSERT_TRUE(codes);
  EXPECT_EQ(codes->currentText(), "欧文");
  codes->setFocus();
  // Sent straight to the selector, as the window is not shown in this test.
  QTest::keyClick(codes, Qt::Key_Down);
  EXPECT_EQ(codes->currentText(), "和文");
  settle(w);
  ASSERT_EQ(accuracy->rowCount(), 1);
  // Stored as half-width ﾈ and shown as ネ; 1 right of 5 is 20.0 %.
  EXPECT_EQ(row(accuracy, 0), (QStringList{"ネ", "1", "5", "20.0"}));
  EXPECT_EQ(row(confusions, 0), (QStringList{"ネ", "レ", "4"}));
  EXPECT_EQ(bars(w, "AccuracyChart")->count(), 1);
  QBarSet* wabunDays = bars(w, "CountChart");  // the tab shown follows the code
  ASSERT_TRUE(wabunDays);
  // All five Wabun answers fall on the second day, so there is one bar and none for the first day.
  ASSERT_EQ(wabunDays->count(), 1);
  EXPECT_DOUBLE_EQ(wabunDays->at(0), 5.0);
}

TEST_F(StatisticsWindowTest, ExportsEveryAnswerAsCsvAndTellsAFileItCannotWrite) {
  StatisticsWindow w(path(), {}, morse::kJapanese);
  EXPECT_EQ(w.findChild<QComboBox*>("CodeSelector")->currentText(), "和文");
  const QString csv = dir.filePath("out.csv");
  // Stands in for the file dialog, so it must be set before the button is clicked.
  w.askCsvPath = [&] { return csv; };
  w.findChild<QPushButton*>("ExportCsv")->click();
  // The window counts as busy during an export too, so this waits until the file is written.
  settle(w);
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray written = file.readAll();
  // The window shows Wabun, yet the file must hold the answers of both codes, byte for byte as
  // answersCsv() writes them.
  EXPECT_EQ(written.toStdString(), progress::answersCsv(store->answers()));
  // Checked apart from answersCsv(), which the line above uses on both sides: the kana must be
  // there in UTF-8 and half-width, as they were recorded.
  EXPECT_TRUE(written.contains("ﾈ,ﾚ,wrong"));

  QString told;
  // The folder does not exist, so the file cannot be created.
  w.askCsvPath = [&] { return dir.filePath("no-folder/out.csv"); };
  // Set up before the click, because the message box holds up whoever opened it until it is
  // closed.
  whenDialogOpens<QMessageBox>([&](QMessageBox* box) {
    told = box->text();
    box->accept();
  });
  w.findChild<QPushButton*>("ExportCsv")->click();
  settle(w);
  EXPECT_TRUE(told.contains("書き出せません")) << told.toStdString();
  w.askCsvPath = [] { return QString(); };  // cancelled: nothing happens
  w.findChild<QPushButton*>("ExportCsv")->click();
}

// The figures come from a worker: a bar shows until they are there, and figures of a code no
// longer shown never replace those of the code chosen since.
TEST_F(StatisticsWindowTest, FiguresOnTheirWayShowABarAndOnlyTheLastCodeChosenIsShown) {
  StatisticsWindow w(path(), {}, morse::kEuropean);
  w.show();
  auto* bar = w.findChild<QProgressBar*>("StatisticsBusy");
  ASSERT_TRUE(bar);
  // Checked before settle() runs the events, while the figures asked for on construction are still
  // on their way.
  EXPECT_TRUE(w.busy());
  EXPECT_TRUE(bar->isVisible());
  // Three changes with no events between them, on top of the first read. They end on the code that
  // the window did not start with, so a late European result would show as two rows instead of
  // one.
  w.showCode(morse::kJapanese);
  w.showCode(morse::kEuropean);
  w.showCode(morse::kJapanese);
  settle(w);
  EXPECT_FALSE(bar->isVisible());
  auto* accuracy = w.findChild<QTableWidget*>("AccuracyTable");
  ASSERT_EQ(accuracy->rowCount(), 1);
  EXPECT_EQ(row(accuracy, 0), (QStringList{"ネ", "1", "5", "20.0"}));
  EXPECT_EQ(bars(w, "AccuracyChart")->count(), 1);
  // The export shows its own bar and keeps its button from a second export meanwhile.
  w.askCsvPath = [&] { return dir.filePath("out.csv"); };
  // The click returns while the export is still running, so the bar and the disabled button can be
  // seen before settle().
  w.findChild<QPushButton*>("ExportCsv")->click();
  EXPECT_TRUE(w.findChild<QProgressBar*>("ExportProgress")->isVisible());
  EXPECT_FALSE(w.findChild<QPushButton*>("ExportCsv")->isEnabled());
  settle(w);
  EXPECT_FALSE(w.findChild<QProgressBar*>("ExportProgress")->isVisible());
  EXPECT_TRUE(w.findChild<QPushButton*>("ExportCsv")->isEnabled());
  EXPECT_TRUE(QFile::exists(dir.filePath("out.csv")));
}

// The writer's notes arrive from its thread and show in the window's note line, not in a box.
TEST(ProgressNotes, TheWritersNotesShowInTheNoteLineFromItsThread) {
  // The note is visible only if the widget it lies in is, so that one is shown first.
  QWidget area;
  area.resize(400, 300);
  area.show();
  SoundNote note(area);
  const progress::AnswerWriter::Tell tell = progressNotes(note);
  // Joined at once, so the call is over before the check below. What it asked for waits in the GUI
  // thread's event queue.
  std::thread([&] { tell(progress::AnswerWriter::Event::Unusable, "1 分以上成績を書き込めません"); }).join();
  EXPECT_FALSE(note.isVisible()) << "shown only when the GUI thread's events run";
  ASSERT_TRUE(QTest::qWaitFor([&] { return note.isVisible(); }));
  EXPECT_EQ(note.text(), "1 分以上成績を書き込めません");
  // No box was opened for the note, which would have interrupted a run.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(StatisticsWindow, WithoutAStoreItSaysWhyInsteadOfCharts) {
  // With an empty path there is nothing to read, so the reason is there at once and no settle() is
  // needed.
  StatisticsWindow w({}, "成績ファイル x を開けません", morse::kEuropean);
  auto* none = w.findChild<QLabel*>("NoStatistics");
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->text().contains("成績ファイル x を開けません"));
  // No name is given, so a chart view of any name would be found.
  EXPECT_EQ(w.findChild<QChartView*>(), nullptr);
  EXPECT_EQ(w.findChild<QPushButton*>("ExportCsv"), nullptr);
}

class StatisticsMenuTest : public HostTest {};

TEST_F(StatisticsMenuTest, TheItemOpensTheWindowBesideTheRunForTheCurrentCodeAndEscClosesIt) {
  QTemporaryDir dir;
  // The subfolder is not there yet. The log has to make it to be usable.
  StoreProgressLog log(dir.filePath("tambril/progress.sqlite").toStdString(), nullptr);
  ASSERT_TRUE(log.usable());
  // The lambda tells the menu item which code is current; the window opens on it, as the selector
  // shows below.
  StatisticsMenu menu(host.mainWindow(), *host.mainWindow().menuEntry(layout::kStatisticsItem), log,
                      [] { return morse::kJapanese; });
  // A modal window would hold the item's trigger (and a run waiting behind it) until closed.
  bool heldUp = false;
  // The timer can fire only while events run. If the trigger opened a modal window, its event loop
  // would let the timer close it and set heldUp; otherwise both triggers return before any timer
  // runs.
  QTimer::singleShot(2000, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) heldUp = true, modal->close();
  });
  host.mainWindow().menuEntry(layout::kStatisticsItem)->trigger();
  host.mainWindow().menuEntry(layout::kStatisticsItem)->trigger();
  EXPECT_FALSE(heldUp);
  const QList<StatisticsWindow*> open = host.mainWindow().findChildren<StatisticsWindow*>();
  ASSERT_EQ(open.size(), 1) << "a second choice raises the window that is open";
  StatisticsWindow* w = open.front();
  // The window has to be active before it is sent Esc below.
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(w->windowTitle(), "成績");
  EXPECT_EQ(w->findChild<QComboBox*>("CodeSelector")->currentText(), "和文");
  // Opening the statistics sent no command to the program, so a run goes on undisturbed.
  EXPECT_TRUE(inbox.commands.empty());
  QTest::keyClick(w, Qt::Key_Escape);
  // The window is deleted, not just hidden, once the events run. `w` must not be used after this.
  EXPECT_TRUE(QTest::qWaitFor([&] { return host.mainWindow().findChildren<StatisticsWindow*>().isEmpty(); }))
      << "closed and gone";
}

TEST_F(StatisticsMenuTest, TheStoresProblemIsToldOnceTheEventsRun) {
  // Only queues the message. The handler below can therefore still be set up in time, as nothing
  // opens before qWaitFor() runs the events.
  tellProgressProblem(host.mainWindow(), "成績ファイル p を開けません。成績は記録されません。");
  QStringList told;
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "not before the events run";
  whenDialogOpens<QMessageBox>([&](QMessageBox* box) {
    told << box->objectName() + ": " + box->text();
    box->accept();
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }));
  // A list of exactly one entry also shows that the problem was told once, and the object's name
  // that it was this box.
  EXPECT_EQ(told, QStringList{"ProgressProblem: 成績ファイル p を開けません。成績は記録されません。"});
}

}  // namespace
}  // namespace tambril::qt::testing
