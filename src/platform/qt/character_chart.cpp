#include "platform/qt/character_chart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QFontMetrics>
#include <QHorizontalBarSeries>
#include <QValueAxis>
#include <algorithm>

namespace tambril::qt {
namespace {

// The title and the value axis take about this much of the chart's height.
constexpr int kFrameHeight = 110;
constexpr int kShortestChart = 200;

}  // namespace

QChart* characterChart(const QString& title, const QString& setName, const QStringList& characters,
                       const QList<qreal>& values) {
  auto* chart = new QChart;
  chart->setTitle(title);
  // A horizontal bar series draws its first category at the bottom, and Qt 6.4 ignores a
  // reversed category axis there: the rows go in from the last.
  auto* set = new QBarSet(setName);
  QStringList rowsFromBottom;
  for (qsizetype n = characters.size(); n-- > 0;) {
    rowsFromBottom << characters[n];
    set->append(values[n]);
  }
  auto* series = new QHorizontalBarSeries;
  series->append(set);
  chart->addSeries(series);
  auto* rows = new QBarCategoryAxis;
  rows->append(rowsFromBottom);
  auto* percent = new QValueAxis;
  percent->setRange(0, 100);
  percent->setLabelFormat(QStringLiteral("%d"));
  chart->addAxis(rows, Qt::AlignLeft);
  chart->addAxis(percent, Qt::AlignBottom);
  series->attachAxis(rows);
  series->attachAxis(percent);
  chart->legend()->hide();
  return chart;
}

int characterChartHeight(int count, const QFont& font) {
  const int row = QFontMetrics(font).height() + 6;
  return std::max(kShortestChart, kFrameHeight + row * count);
}

}  // namespace tambril::qt
