/*
 * Shows one code's statistics in a dialog of tabs and writes the stored answers out as CSV.
 * showCode() starts each round: it makes the earlier round stale and posts a query per tab through
 * ask(). The reads run on the worker in queries_, and their results come back to the GUI thread,
 * where the fill functions rewrite tables and swap charts. The days' charts are the exception,
 * asked for only once their tab is in front. The export has a worker of its own and reports back
 * through queued calls, so widgets are touched on the GUI thread alone. The widgets have to exist
 * before queries_ does, since a set queries_ is what lets showCode() and exportCsv() go ahead.
 */
#include "platform/qt/statistics_window.h"

#include "platform/qt/statistics_sources.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>

#include "app/progress_log.h"
#include "morse/language.h"
#include "morse/timing.h"
#include "platform/qt/additions_help.h"
#include "platform/qt/koch_history_view.h"
#include "platform/qt/character_chart.h"
#include "platform/qt/screen_room.h"
#include "text/kana.h"
#include "platform/qt/statistics_sources.h"
#include "progress/answers_csv.h"
#include "text/sjis.h"

namespace tambril::qt {
namespace {

constexpr int kConfusionsShown = 30;

QString shown(const std::string& sjis) { return QString::fromStdString(text::joinedKanaText(sjis)); }

// Nothing answered counts as 0 per cent instead of dividing by zero. The factor 100.0 makes the
// division one of doubles: 3 right of 4 gives 75.0.
double percent(int64_t right, int64_t total) { return total > 0 ? 100.0 * static_cast<double>(right) / total : 0; }

// Starts with no rows, and takes its number of columns from the headers, so the cells given to
// setRow() must come in the order of the headers. The caller owns the table until a layout or tab
// adopts it.
QTableWidget* table(const QStringList& headers, const QString& name) {
  auto* t = new QTableWidget(0, static_cast<int>(headers.size()));
  t->setObjectName(name);
  t->setHorizontalHeaderLabels(headers);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->verticalHeader()->hide();
  t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  return t;
}

// The row must exist already, so callers set the row count first. The table takes ownership of the
// items and deletes the ones they replace. The first column holds the name and is centred; the
// figures after it are aligned right.
void setRow(QTableWidget* t, int row, const QStringList& cells) {
  for (int col = 0; col < cells.size(); ++col) {
    auto* item = new QTableWidgetItem(cells[col]);
    item->setTextAlignment(col == 0 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
    t->setItem(row, col, item);
  }
}

// The view owns the empty chart it starts with, so replaceChart() finds an old chart to delete
// even on the first fill.
QChartView* chartView(const QString& name) {
  auto* view = new QChartView(new QChart);
  view->setObjectName(name);
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumHeight(150);  // two of them in a tab still fit a 1024 x 768 screen at scale 1.5
  return view;
}

// The chart view takes the new chart and lets go of the old one, which goes here.
void replaceChart(QChartView* view, QChart* chart) {
  // Fetched before setChart(), after which chart() would give the new one.
  QChart* old = view->chart();
  view->setChart(chart);
  delete old;
}

// Draws one bar per category. Label i belongs to value i, so both lists must have the same length
// and order. The chart takes ownership of the series and the axes, and the series of its bar set,
// so deleting the chart frees them all.
QChart* barChart(const QString& title, const QString& setName, const QStringList& categories,
                 const QList<qreal>& values, qreal top) {
  auto* chart = new QChart;
  chart->setTitle(title);
  auto* set = new QBarSet(setName);
  set->append(values);
  auto* series = new QBarSeries;
  series->append(set);
  chart->addSeries(series);
  auto* x = new QBarCategoryAxis;
  x->append(categories);
  auto* y = new QValueAxis;
  y->setRange(0, top);
  // May change the range given just before to get round tick values, so `top` is only a starting
  // point for the axis.
  y->applyNiceNumbers();
  y->setLabelFormat(QStringLiteral("%d"));
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  // A series can be attached only to an axis its chart already has, hence after addAxis().
  series->attachAxis(x);
  series->attachAxis(y);
  chart->legend()->hide();
  return chart;
}

// Streams the answers into `path` as CSV; empty when written, else why not.
QString writeCsv(const progress::ProgressReader* reader, const std::string& error, const QString& path,
                 const std::atomic<bool>& cancelled, const std::function<void(int percent)>& progress) {
  // A null reader means the store did not open. That is told before the target file is touched.
  if (!reader) return QString::fromStdString(error);
  // A failed export leaves a file of that name as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  // Answers gathered in memory before they go to the file, and also the step of the progress
  // reports.
  constexpr int64_t kChunk = 10000;
  const int64_t total = reader->answerCount();
  std::string chunk = progress::answersCsvHeader();
  int64_t count = 0;
  bool wrote = true;
  const auto flush = [&] {
    // The test of `wrote` comes first, so after one failed or short write nothing more is written
    // and the failure is kept to the end.
    wrote = wrote && file.write(chunk.data(), static_cast<qint64>(chunk.size())) == static_cast<qint64>(chunk.size());
    chunk.clear();
  };
  // The callback returns false once a write has failed or the export is cancelled. A failed write
  // is noticed only at a chunk's end, a cancellation at the next answer.
  const bool read = reader->eachAnswer([&](const progress::Answer& a) {
    progress::appendCsvLine(chunk, a);
    if (++count % kChunk == 0) {
      flush();
      // With 25000 answers this reports 40 and then 80; the last 5000 go out in the final flush
      // without a report. The limit of 99 holds if more answers come than were counted at the
      // start, and the other limit keeps a count of zero from being a divisor.
      progress(static_cast<int>(std::min<int64_t>(99, count * 100 / std::max<int64_t>(total, 1))));
    }
    return wrote && !cancelled;
  });
  // Writes what is left below a full chunk. Without any answers that is the header alone.
  flush();
  // A cancellation is reported ahead of read and write errors. Returning before commit() discards
  // the temporary file that QSaveFile has been writing.
  if (cancelled) return QStringLiteral("中止しました");
  if (!read) return QString::fromStdString(reader->lastError());
  // commit() is what puts the finished file under its real name, and it is not tried after a
  // failed write.
  if (!wrote || !file.commit()) return file.errorString();
  return {};
}

}  // namespace

// Takes one of two courses. Without a store it shows a label and the close button and leaves the
// other widgets null. With one it builds the controls and tabs, then the query worker, then
// connects the selectors, and last asks for the first figures.
StatisticsWindow::StatisticsWindow(const std::string& storePath, const QString& problem, morse::Language code, QWidget* parent,
                                   std::function<void()> beforeReading)
    : QDialog(parent), storePath_(storePath), beforeReading_(std::move(beforeReading)) {
  setObjectName(QStringLiteral("StatisticsWindow"));
  setWindowTitle(QStringLiteral("成績"));
  resize(roomFor(*this, QSize(900, 640)));
  auto* layout = new QVBoxLayout(this);
  auto* buttons = new QDialogButtonBox;
  auto* close = buttons->addButton(QStringLiteral("閉じる(&C)"), QDialogButtonBox::RejectRole);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  // queries_ and busyBar_ stay null on this path, which is why showCode(), exportCsv() and
  // showBusy() test for them.
  if (storePath_.empty()) {
    auto* none = new QLabel(QStringLiteral("成績はありません: ") + problem);
    none->setObjectName(QStringLiteral("NoStatistics"));
    none->setWordWrap(true);
    layout->addWidget(none, 1);
    layout->addWidget(buttons);
    return;
  }

  auto* top = new QHBoxLayout;
  codes_ = new QComboBox;
  codes_->setObjectName(QStringLiteral("CodeSelector"));
  // Each entry carries its language as an int. showCode() finds the entry by that value, and the
  // change handler casts it back, so the order of the entries is free.
  codes_->addItem(QStringLiteral("欧文"), static_cast<int>(morse::kEuropean));
  codes_->addItem(QStringLiteral("和文"), static_cast<int>(morse::kJapanese));
  auto* codeLabel = new QLabel(QStringLiteral("符号(&K):"));
  codeLabel->setBuddy(codes_);
  top->addWidget(codeLabel);
  top->addWidget(codes_);
  period_ = new QComboBox;
  period_->setObjectName(QStringLiteral("PeriodSelector"));
  // The entry's data says whether only recent answers count; showCode() reads it as a bool.
  period_->addItem(QStringLiteral("すべての解答"), false);
  period_->addItem(QStringLiteral("最近の解答 (各文字の最近 %1 回か %2 日間の多いほう)")
                       .arg(ProgressLog::kRecentAnswers)
                       .arg(ProgressLog::kRecentDays),
                   true);
  auto* periodLabel = new QLabel(QStringLiteral("期間(&T):"));
  periodLabel->setBuddy(period_);
  top->addWidget(periodLabel);
  top->addWidget(period_);
  top->addStretch();
  busyBar_ = new QProgressBar;
  busyBar_->setObjectName(QStringLiteral("StatisticsBusy"));
  busyBar_->setRange(0, 0);  // figures on their way, of no known length
  busyBar_->setFormat(QStringLiteral("集計中"));
  busyBar_->setMaximumWidth(160);
  busyBar_->hide();
  top->addWidget(busyBar_);
  layout->addLayout(top);
  readProblem_ = new QLabel;
  readProblem_->setObjectName(QStringLiteral("ReadProblem"));
  readProblem_->setWordWrap(true);
  readProblem_->setStyleSheet(QStringLiteral("color: #b00000"));
  readProblem_->hide();
  layout->addWidget(readProblem_);

  tabs_ = new QTabWidget;
  auto* tabs = tabs_;
  tabs->setObjectName(QStringLiteral("StatisticsTabs"));
  auto* characterTab = new QWidget;
  auto* characterLayout = new QHBoxLayout(characterTab);
  accuracy_ = table({QStringLiteral("文字"), QStringLiteral("正解"), QStringLiteral("回数"), QStringLiteral("正答率 (%)")},
                    QStringLiteral("AccuracyTable"));
  accuracyChart_ = chartView(QStringLiteral("AccuracyChart"));
  characterLayout->addWidget(accuracy_, 2);
  // The chart's minimum height is set anew from the number of characters at each fill, so it can
  // outgrow the tab; the page around it takes care of that.
  characterLayout->addWidget(scrolledPage(accuracyChart_), 3);
  tabs->addTab(characterTab, QStringLiteral("文字ごとの正答率(&A)"));

  confusions_ = table({QStringLiteral("聞いた文字"), QStringLiteral("→ 入力した文字"), QStringLiteral("回数")},
                      QStringLiteral("ConfusionTable"));
  tabs->addTab(confusions_, QStringLiteral("間違えやすい組(&P)"));

  auto* dayTab = new QWidget;
  auto* dayLayout = new QVBoxLayout(dayTab);
  dayChart_ = chartView(QStringLiteral("DayChart"));
  countChart_ = chartView(QStringLiteral("CountChart"));
  dayLayout->addWidget(dayChart_);
  dayLayout->addWidget(countChart_);
  // The index is kept because both the tab change handler and showCode() compare with it; putting
  // another tab in front of this one needs no change there.
  daysTab_ = tabs->addTab(dayTab, QStringLiteral("日ごとの推移(&D)"));
  // The days' charts take longest: they are built when their tab is first shown.
  connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
    // daysCode_ is set when the days are asked for, not when they arrive, so leaving the tab and
    // coming back while the query runs does not ask twice.
    if (index == daysTab_ && daysCode_ != shownCode_) askDays(shownCode_);
  });
  koch_ = new KochHistoryView;
  tabs->addTab(koch_, QStringLiteral("Koch法の記録(&H)"));
  sources_ = table(sourceHeaders(), QStringLiteral("SourceTable"));
  tabs->addTab(sources_, QStringLiteral("練習ごと(&O)"));
  reactions_ = table(reactionHeaders(), QStringLiteral("ReactionTable"));
  tabs->addTab(reactions_, QStringLiteral("反応時間(&R)"));
  layout->addWidget(tabs, 1);

  exportButton_ = buttons->addButton(QStringLiteral("CSVで書き出す(&E)..."), QDialogButtonBox::ActionRole);
  exportButton_->setObjectName(QStringLiteral("ExportCsv"));
  connect(exportButton_, &QPushButton::clicked, this, &StatisticsWindow::exportCsv);
  buttons->addButton(additionsHelpButton(this, QStringLiteral("成績")), QDialogButtonBox::HelpRole);
  auto* bottom = new QHBoxLayout;
  exportBar_ = new QProgressBar;
  exportBar_->setObjectName(QStringLiteral("ExportProgress"));
  exportBar_->setRange(0, 100);
  exportBar_->setFormat(QStringLiteral("書き出し中 %p%"));
  exportBar_->hide();
  bottom->addWidget(exportBar_, 1);
  bottom->addWidget(buttons);
  layout->addLayout(bottom);

  // Made after all the widgets, as the results are written into them.
  queries_ = std::make_unique<progress::StoreWorker>(storePath_, beforeReading_);

  askCsvPath = [this] {
    return QFileDialog::getSaveFileName(this, QStringLiteral("CSVで書き出す"), QStringLiteral("tambril-answers.csv"),
                                        QStringLiteral("CSV (*.csv)"));
  };
  // Connected after the entries were added, because adding the first one to an empty box already
  // changes its index.
  connect(codes_, &QComboBox::currentIndexChanged, this, [this] { showCode(static_cast<morse::Language>(codes_->currentData().toInt())); });
  connect(period_, &QComboBox::currentIndexChanged, this, [this] { showCode(shownCode_); });
  // An unknown code gives -1 from findData(), which becomes 0, the first entry.
  const int index = std::max(0, codes_->findData(static_cast<int>(code)));
  codes_->setCurrentIndex(index);
  // Called directly because setCurrentIndex() signals only a change: entry 0 is current from the
  // start, so choosing it signals nothing. For entry 1 the signal has already run showCode(), and
  // this call starts a newer round in its place.
  showCode(static_cast<morse::Language>(codes_->itemData(index).toInt()));
}

StatisticsWindow::~StatisticsWindow() {
  // The workers end first: none may queue a call to a window half gone.
  exporter_.reset();
  queries_.reset();
}

// To be called after each change of pending_ or exporting_. The bar stands for the figures alone,
// while settled() waits for the export too: if the figures arrive during an export the bar goes,
// and settled() follows from exported().
void StatisticsWindow::showBusy() {
  if (!busyBar_) return;
  busyBar_->setVisible(pending_ > 0);
  if (!busy()) Q_EMIT settled();
}

// Starts all figures afresh; a change of period comes here too, with the code unchanged.
void StatisticsWindow::showCode(morse::Language code) {
  if (!queries_) return;
  // When this moves the box, the change handler runs showCode() for the same code before this call
  // goes on. The inner call finds the box in place, so it goes no deeper, and the outer one then
  // replaces its round.
  codes_->setCurrentIndex(std::max(0, codes_->findData(static_cast<int>(code))));
  shownCode_ = code;
  // The figures of the code shown before are no longer wanted.
  ++generation_;
  // Results of an older generation return from ask() without counting down, so the count has to
  // start over here. The five queries below bring it to 5, and the days make it 6 when their tab
  // is in front.
  pending_ = 0;
  // Cancelled queries skip their read. Results already queued to the window are beyond this and
  // are held back by the generation test in ask().
  queries_->cancelAll();
  readProblem_->hide();
  const bool recent = period_->currentData().toBool();
  // In seconds, worked out once on the GUI thread. A limit of 30 days, for example, would go back
  // 2592000 seconds.
  const int64_t since = QDateTime::currentSecsSinceEpoch() - int64_t{ProgressLog::kRecentDays} * 86400;
  // Asked for first, because figuresShown() promises the first tab's figures first. `recent` and
  // `since` are captured by value, so the worker reads no widget.
  ask<std::vector<progress::CharacterAccuracy>>(
      [code, recent, since](const progress::ProgressReader& s) {
        return recent ? s.recentAccuracy(code, since, ProgressLog::kRecentAnswers) : s.accuracy(code);
      },
      [this](auto rows) { fillAccuracy(rows); });
  ask<std::vector<progress::Confusion>>([code](const progress::ProgressReader& s) { return s.confusions(code, kConfusionsShown); },
                                        [this](auto pairs) { fillConfusions(pairs); });
  // Sessions and level are read in one query, so the view gets both in a single fill.
  ask<KochHistoryView::Record>(
      [code](const progress::ProgressReader& s) { return KochHistoryView::Record{s.kochSessions(code), s.level(code)}; },
      [this, code](auto record) { koch_->fill(record, code); });
  // The cells are made into text on the worker; the GUI thread only puts them into the table.
  ask<std::vector<QStringList>>([code](const progress::ProgressReader& s) { return sourceRows(s, code); },
                                [this](auto rows) { fillRows(sources_, rows); });
  ask<std::vector<QStringList>>([code](const progress::ProgressReader& s) { return reactionRows(s, code); },
                                [this](auto rows) { fillRows(reactions_, rows); });
  // Cleared even if the code is the same, so that the tab asks again when next shown. If it is in
  // front already no tab change will come, and the days are asked for at once.
  daysCode_.reset();
  if (tabs_->currentIndex() == daysTab_) askDays(code);
}

// Setting the row count first makes room for setRow() and drops rows left over from a longer list.
void StatisticsWindow::fillRows(QTableWidget* table, const std::vector<QStringList>& rows) {
  table->setRowCount(static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) setRow(table, static_cast<int>(i), rows[i]);
}

// A failed read is told, never shown as empty figures.
void StatisticsWindow::noteRead(const std::string& error) {
  // A good read leaves the message standing, since another query of the same round may have put it
  // up. It is hidden in showCode(), when a new round begins.
  if (error.empty()) return;
  readProblem_->setText(QStringLiteral("成績を読み込めません: ") + QString::fromStdString(error));
  readProblem_->show();
}

// Takes no account of the period: the days cover all answers whichever entry is chosen.
void StatisticsWindow::askDays(morse::Language code) {
  daysCode_ = code;
  ask<std::vector<progress::DayFigures>>([code](const progress::ProgressReader& s) { return s.days(code); },
                                         [this](auto days) { fillDays(days); });
}

// Table and bars keep the order in which the reader gives the rows. Nothing is sorted here, so the
// chart title's weakest-first order rests on the query.
void StatisticsWindow::fillAccuracy(const std::vector<progress::CharacterAccuracy>& rows) {
  accuracy_->setRowCount(static_cast<int>(rows.size()));
  QStringList characters;
  QList<qreal> values;
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    const double p = percent(r.right, r.total);
    // The table rounds to one decimal, so 2 right of 3 reads 66.7; the chart gets the unrounded
    // value.
    setRow(accuracy_, static_cast<int>(i),
           {shown(r.character), QString::number(r.right), QString::number(r.total), QString::number(p, 'f', 1)});
    characters << shown(r.character);
    values << p;
  }
  replaceChart(accuracyChart_,
               characterChart(QStringLiteral("文字ごとの正答率 (弱い順)"), QStringLiteral("正答率 (%)"), characters, values));
  accuracyChart_->setMinimumHeight(characterChartHeight(static_cast<int>(characters.size()), accuracyChart_->font()));
}

void StatisticsWindow::fillConfusions(const std::vector<progress::Confusion>& pairs) {
  confusions_->setRowCount(static_cast<int>(pairs.size()));
  for (size_t i = 0; i < pairs.size(); ++i)
    setRow(confusions_, static_cast<int>(i), {shown(pairs[i].sent), shown(pairs[i].answered), QString::number(pairs[i].count)});
}

// One pass over the days gathers the points of the line chart and the bars of the count chart. The
// days must come oldest first, since the time axis takes its ends from the first and the last.
void StatisticsWindow::fillDays(const std::vector<progress::DayFigures>& days) {
  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("正答率と速度の推移"));
  auto* accuracy = new QLineSeries;
  accuracy->setName(QStringLiteral("正答率 (%)"));
  // The speed in the unit the speed box shows: 字/分, or WPM (a tempo is tenths of a WPM).
  const QString unit = speedsInWpm ? QStringLiteral("WPM") : QStringLiteral("字/分");
  auto* speed = new QLineSeries;
  speed->setName(QStringLiteral("平均速度 (%1)").arg(unit));
  QStringList dayNames;
  QList<qreal> counts;
  // Starting from 1 keeps both value axes from having no height when there are no days or their
  // figures are all zero.
  qreal fastest = 1, most = 1;
  for (const auto& d : days) {
    // The start of the day in local time, in milliseconds, the unit in which a date axis places
    // its points.
    const qint64 when = QDate::fromString(QString::fromStdString(d.day), Qt::ISODate).startOfDay().toMSecsSinceEpoch();
    // A mean tempo of 204.6 gives 20.46 WPM. For 字/分 it is first rounded to 205, as speedCpmFor()
    // is given a whole tempo.
    const qreal shownSpeed = speedsInWpm ? d.meanSpeedTempo / 10.0
                                         : morse::speedCpmFor(static_cast<int>(std::lround(d.meanSpeedTempo)));
    accuracy->append(static_cast<qreal>(when), percent(d.right, d.total));
    speed->append(static_cast<qreal>(when), shownSpeed);
    fastest = std::max(fastest, shownSpeed);
    // Drops the year: 2024-03-07 becomes 03/07.
    dayNames << QString::fromStdString(d.day).mid(5).replace(QLatin1Char('-'), QLatin1Char('/'));
    counts << static_cast<qreal>(d.total);
    most = std::max(most, static_cast<qreal>(d.total));
  }
  for (QLineSeries* s : {accuracy, speed}) {
    // A single day makes no line; its point is then all there is to see.
    s->setPointsVisible(true);
    chart->addSeries(s);
  }
  auto* x = new QDateTimeAxis;
  x->setFormat(QStringLiteral("MM/dd"));
  // front() and back() need at least one day. The extra day on either side gives a single day, say
  // 7 March, an axis from 6 to 8 March instead of one without width.
  if (!days.empty()) {
    const QDate first = QDate::fromString(QString::fromStdString(days.front().day), Qt::ISODate);
    const QDate last = QDate::fromString(QString::fromStdString(days.back().day), Qt::ISODate);
    x->setRange(first.addDays(-1).startOfDay(), last.addDays(1).startOfDay());
  }
  auto* left = new QValueAxis;
  left->setRange(0, 100);
  left->setTitleText(QStringLiteral("正答率 (%)"));
  auto* right = new QValueAxis;
  // Leaves a tenth of room above the fastest day: 20 gives an axis up to 22 before rounding.
  right->setRange(0, fastest * 1.1);
  right->applyNiceNumbers();
  right->setLabelFormat(QStringLiteral("%d"));
  left->setLabelFormat(QStringLiteral("%d"));
  right->setTitleText(unit);
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(left, Qt::AlignLeft);
  chart->addAxis(right, Qt::AlignRight);
  accuracy->attachAxis(x);
  accuracy->attachAxis(left);
  speed->attachAxis(x);
  speed->attachAxis(right);
  replaceChart(dayChart_, chart);
  replaceChart(countChart_, barChart(QStringLiteral("日ごとの練習文字数"), QStringLiteral("文字数"), dayNames, counts,
                                     most * 1.1));
}

void StatisticsWindow::exportCsv() {
  // One export at a time, and none without a store.
  if (!queries_ || exporting_) return;
  const QString path = askCsvPath ? askCsvPath() : QString();
  if (path.isEmpty()) return;
  exporting_ = true;
  exportButton_->setEnabled(false);
  exportBar_->setValue(0);
  exportBar_->show();
  // Made at the first export and kept for later ones. As it is apart from queries_, the
  // cancelAll() in showCode() does not stop an export when the code changes.
  if (!exporter_) exporter_ = std::make_unique<progress::StoreWorker>(storePath_, beforeReading_);
  // Runs on the worker's thread, so `path` is captured by value and the widgets are reached only
  // through queued calls.
  exporter_->post([this, path](const progress::ProgressReader* reader, const std::string& error,
                               const std::atomic<bool>& cancelled) {
    const QString problem = writeCsv(reader, error, path, cancelled, [this](int percent) {
      QMetaObject::invokeMethod(this, [this, percent] { exportBar_->setValue(percent); }, Qt::QueuedConnection);
    });
    // Queued behind the progress reports to the same window, so it arrives after the last of them.
    // An empty problem passes through as success. Both arguments go into one arg() call, so a %2
    // within the path is not taken for a placeholder.
    QMetaObject::invokeMethod(
        this, [this, problem, path] { exported(problem.isEmpty() ? problem : QStringLiteral("書き出せません: %1 (%2)").arg(path, problem)); },
        Qt::QueuedConnection);
  });
}

void StatisticsWindow::exported(const QString& problem) {
  // Cleared before showBusy(), whose busy() test would otherwise hold settled() back.
  exporting_ = false;
  exportBar_->hide();
  exportButton_->setEnabled(true);
  if (!problem.isEmpty()) tell(problem);
  showBusy();
}

// Blocks its caller until the box is closed, though the window's events go on being handled
// meanwhile.
void StatisticsWindow::tell(const QString& problem) {
  QMessageBox box(QMessageBox::Warning, windowTitle(), problem, QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("StatisticsProblem"));
  box.exec();
}

}  // namespace tambril::qt
