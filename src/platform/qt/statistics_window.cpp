#include "platform/qt/statistics_window.h"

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
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

#include "morse/language.h"
#include "morse/timing.h"
#include "platform/qt/character_chart.h"
#include "platform/qt/screen_room.h"
#include "text/kana.h"
#include "text/sjis.h"

namespace tambril::qt {
namespace {

constexpr int kConfusionsShown = 30;

QString shown(const std::string& sjis) { return QString::fromStdString(text::joinedKanaText(sjis)); }

double percent(int64_t right, int64_t total) { return total > 0 ? 100.0 * static_cast<double>(right) / total : 0; }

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

void setRow(QTableWidget* t, int row, const QStringList& cells) {
  for (int col = 0; col < cells.size(); ++col) {
    auto* item = new QTableWidgetItem(cells[col]);
    item->setTextAlignment(col == 0 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
    t->setItem(row, col, item);
  }
}

QChartView* chartView(const QString& name) {
  auto* view = new QChartView(new QChart);
  view->setObjectName(name);
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumHeight(150);  // two of them in a tab still fit a 1024 x 768 screen at scale 1.5
  return view;
}

// The chart view takes the new chart and lets go of the old one, which goes here.
void replaceChart(QChartView* view, QChart* chart) {
  QChart* old = view->chart();
  view->setChart(chart);
  delete old;
}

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
  y->applyNiceNumbers();
  y->setLabelFormat(QStringLiteral("%d"));
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  series->attachAxis(x);
  series->attachAxis(y);
  chart->legend()->hide();
  return chart;
}

}  // namespace

StatisticsWindow::StatisticsWindow(const progress::Store* store, const QString& problem, int code, QWidget* parent)
    : QDialog(parent), store_(store) {
  setObjectName(QStringLiteral("StatisticsWindow"));
  setWindowTitle(QStringLiteral("成績"));
  resize(roomFor(*this, QSize(900, 640)));
  auto* layout = new QVBoxLayout(this);
  auto* buttons = new QDialogButtonBox;
  auto* close = buttons->addButton(QStringLiteral("閉じる(&C)"), QDialogButtonBox::RejectRole);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  if (!store_) {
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
  codes_->addItem(QStringLiteral("欧文"), morse::kEuropean);
  codes_->addItem(QStringLiteral("和文"), morse::kJapanese);
  auto* codeLabel = new QLabel(QStringLiteral("符号(&K):"));
  codeLabel->setBuddy(codes_);
  top->addWidget(codeLabel);
  top->addWidget(codes_);
  top->addStretch();
  layout->addLayout(top);

  tabs_ = new QTabWidget;
  auto* tabs = tabs_;
  tabs->setObjectName(QStringLiteral("StatisticsTabs"));
  auto* characterTab = new QWidget;
  auto* characterLayout = new QHBoxLayout(characterTab);
  accuracy_ = table({QStringLiteral("文字"), QStringLiteral("正解"), QStringLiteral("回数"), QStringLiteral("正答率 (%)")},
                    QStringLiteral("AccuracyTable"));
  accuracyChart_ = chartView(QStringLiteral("AccuracyChart"));
  characterLayout->addWidget(accuracy_, 2);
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
  daysTab_ = tabs->addTab(dayTab, QStringLiteral("日ごとの推移(&D)"));
  // The days' charts take longest: they are built when their tab is first shown.
  connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == daysTab_ && daysCode_ != shownCode_) fillDays(shownCode_);
  });
  layout->addWidget(tabs, 1);

  auto* exportButton = buttons->addButton(QStringLiteral("CSVで書き出す(&E)..."), QDialogButtonBox::ActionRole);
  exportButton->setObjectName(QStringLiteral("ExportCsv"));
  connect(exportButton, &QPushButton::clicked, this, &StatisticsWindow::exportCsv);
  layout->addWidget(buttons);

  askCsvPath = [this] {
    return QFileDialog::getSaveFileName(this, QStringLiteral("CSVで書き出す"), QStringLiteral("tambril-answers.csv"),
                                        QStringLiteral("CSV (*.csv)"));
  };
  connect(codes_, &QComboBox::currentIndexChanged, this, [this] { showCode(codes_->currentData().toInt()); });
  const int index = std::max(0, codes_->findData(code));
  codes_->setCurrentIndex(index);
  showCode(codes_->itemData(index).toInt());
}

void StatisticsWindow::showCode(int code) {
  if (!store_) return;
  codes_->setCurrentIndex(std::max(0, codes_->findData(code)));
  shownCode_ = code;
  fillAccuracy(code);
  fillConfusions(code);
  if (tabs_->currentIndex() == daysTab_) fillDays(code);
}

void StatisticsWindow::fillAccuracy(int code) {
  const auto rows = store_->accuracy(code);
  accuracy_->setRowCount(static_cast<int>(rows.size()));
  QStringList characters;
  QList<qreal> values;
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    const double p = percent(r.right, r.total);
    setRow(accuracy_, static_cast<int>(i),
           {shown(r.character), QString::number(r.right), QString::number(r.total), QString::number(p, 'f', 1)});
    characters << shown(r.character);
    values << p;
  }
  replaceChart(accuracyChart_,
               characterChart(QStringLiteral("文字ごとの正答率 (弱い順)"), QStringLiteral("正答率 (%)"), characters, values));
  accuracyChart_->setMinimumHeight(characterChartHeight(static_cast<int>(characters.size()), accuracyChart_->font()));
}

void StatisticsWindow::fillConfusions(int code) {
  const auto pairs = store_->confusions(code, kConfusionsShown);
  confusions_->setRowCount(static_cast<int>(pairs.size()));
  for (size_t i = 0; i < pairs.size(); ++i)
    setRow(confusions_, static_cast<int>(i), {shown(pairs[i].sent), shown(pairs[i].answered), QString::number(pairs[i].count)});
}

void StatisticsWindow::fillDays(int code) {
  daysCode_ = code;
  const auto days = store_->days(code);
  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("正答率と速度の推移"));
  auto* accuracy = new QLineSeries;
  accuracy->setName(QStringLiteral("正答率 (%)"));
  auto* speed = new QLineSeries;
  speed->setName(QStringLiteral("平均速度 (字/分)"));
  QStringList dayNames;
  QList<qreal> counts;
  qreal fastest = 1, most = 1;
  for (const auto& d : days) {
    const qint64 when = QDate::fromString(QString::fromStdString(d.day), Qt::ISODate).startOfDay().toMSecsSinceEpoch();
    const qreal cpm = morse::speedCpmFor(static_cast<int>(std::lround(d.meanSpeedTempo)));
    accuracy->append(static_cast<qreal>(when), percent(d.right, d.total));
    speed->append(static_cast<qreal>(when), cpm);
    fastest = std::max(fastest, cpm);
    dayNames << QString::fromStdString(d.day).mid(5).replace(QLatin1Char('-'), QLatin1Char('/'));
    counts << static_cast<qreal>(d.total);
    most = std::max(most, static_cast<qreal>(d.total));
  }
  for (QLineSeries* s : {accuracy, speed}) {
    s->setPointsVisible(true);
    chart->addSeries(s);
  }
  auto* x = new QDateTimeAxis;
  x->setFormat(QStringLiteral("MM/dd"));
  if (!days.empty()) {
    const QDate first = QDate::fromString(QString::fromStdString(days.front().day), Qt::ISODate);
    const QDate last = QDate::fromString(QString::fromStdString(days.back().day), Qt::ISODate);
    x->setRange(first.addDays(-1).startOfDay(), last.addDays(1).startOfDay());
  }
  auto* left = new QValueAxis;
  left->setRange(0, 100);
  left->setTitleText(QStringLiteral("正答率 (%)"));
  auto* right = new QValueAxis;
  right->setRange(0, fastest * 1.1);
  right->applyNiceNumbers();
  right->setLabelFormat(QStringLiteral("%d"));
  left->setLabelFormat(QStringLiteral("%d"));
  right->setTitleText(QStringLiteral("字/分"));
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
  const QString path = askCsvPath ? askCsvPath() : QString();
  if (path.isEmpty()) return;
  const std::string csv = progress::answersCsv(store_->answers());
  // A failed export leaves a file of that name as it was.
  QSaveFile file(path);
  const bool written = file.open(QIODevice::WriteOnly) &&
                       file.write(csv.data(), static_cast<qint64>(csv.size())) == static_cast<qint64>(csv.size()) &&
                       file.commit();
  if (!written) tell(QStringLiteral("書き出せません: %1 (%2)").arg(path, file.errorString()));
}

void StatisticsWindow::tell(const QString& problem) {
  QMessageBox box(QMessageBox::Warning, windowTitle(), problem, QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("StatisticsProblem"));
  box.exec();
}

}  // namespace tambril::qt
