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
  auto* set = new QBarSet(setName);
  set->append(values);
  auto* series = new QHorizontalBarSeries;
  series->append(set);
  chart->addSeries(series);
  auto* rows = new QBarCategoryAxis;
  rows->append(characters);
  rows->setReverse(true);  // the first, weakest character at the top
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
