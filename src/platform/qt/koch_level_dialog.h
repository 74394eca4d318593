#pragma once
// The Koch course's dialog before a session: what has been learned and the sessions so far, and
// the level to practise, which the learner may change, step back one or start again.

#include <QString>
#include <optional>

class QWidget;

namespace tambril::qt {

std::optional<int> askKochLevel(QWidget* parent, const QString& caption, const QString& summary, int level,
                                int lowest, int highest);

}  // namespace tambril::qt
