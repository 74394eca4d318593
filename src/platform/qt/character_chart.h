#pragma once
// The chart of each character's accuracy: horizontal bars, one row a character, the weakest at
// the top, so that every label reads at the window's size however many characters there are
// (26 letters, 54 kana); the chart grows one row a character and its view scrolls (scrolledPage).

#include <QChart>
#include <QList>
#include <QFont>
#include <QStringList>

namespace tambril::qt {

// The chart of `values` (0 to 100) for `characters`, in their order from the top.
QChart* characterChart(const QString& title, const QString& setName, const QStringList& characters,
                       const QList<qreal>& values);

// How tall the chart's view must be for `count` characters to have a readable row each.
int characterChartHeight(int count, const QFont& font);

}  // namespace tambril::qt
