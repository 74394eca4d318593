// The accuracy chart as drawn: the first (weakest) character's row is the top one.
#include <gtest/gtest.h>

#include <QChartView>
#include <QImage>
#include <QtTest/QTest>

#include "platform/qt/character_chart.h"

namespace tambril::qt::testing {
namespace {

// The mean height of the bar's coloured pixels inside the plot area, from its top (0) to its
// bottom (1); the labels, grid and frame are grey.
double barHeightWithin(QChartView& view) {
  const QImage image = view.grab().toImage();
  const QRectF plot = view.chart()->plotArea();
  double sum = 0;
  int count = 0;
  for (int y = static_cast<int>(plot.top()); y < static_cast<int>(plot.bottom()); ++y)
    for (int x = static_cast<int>(plot.left()); x < static_cast<int>(plot.right()); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - c.blue()) > 60) {
        sum += (y - plot.top()) / plot.height();
        ++count;
      }
    }
  return count ? sum / count : -1;
}

TEST(CharacterChart, TheFirstCharacterIsTheTopRow) {
  // Only one character has a bar: it is drawn in the upper half when it comes first, in the
  // lower half when it comes last.
  struct Case {
    QStringList characters;
    QList<qreal> values;
    bool barOnTop;
  };
  for (const Case& c : {Case{{"S", "W"}, {100, 0}, true}, Case{{"W", "S"}, {0, 100}, false},
                        Case{{"S", "W", "X"}, {100, 0, 0}, true}}) {
    QChartView view(characterChart("t", "s", c.characters, c.values));
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const double at = barHeightWithin(view);
    ASSERT_GE(at, 0) << "no bar drawn for " << c.characters.join(",").toStdString();
    EXPECT_EQ(at < 0.5, c.barOnTop) << c.characters.join(",").toStdString() << " bar at " << at;
  }
}

}  // namespace
}  // namespace tambril::qt::testing
