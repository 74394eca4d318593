#pragma once
// The chart of each character's accuracy: horizontal bars, one row a character, the weakest at
// the top, so that every label reads at the window's size however many characters there are
// (26 letters, 54 kana); the chart grows one row a character and its view scrolls.

#include <QChart>
#include <QList>
#include <QScrollArea>
#include <QStringList>

namespace tambril::qt {

// The chart of `values` (0 to 100) for `characters`, in their order from the top.
QChart* characterChart(const QString& title, const QString& setName, const QStringList& characters,
                       const QList<qreal>& values);

// How tall the chart's view must be for `count` characters to have a readable row each.
int characterChartHeight(int count, const QFont& font);

// A scrolled frame for the chart's view.
QScrollArea* scrolledChart(QWidget* view);

}  // namespace tambril::qt
