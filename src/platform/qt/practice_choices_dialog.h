#pragma once
// The dialog of a practice's choices (numbers, check boxes, one of several options), built from
// the fields the core hands over.

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "app/host.h"

namespace tambril::qt {

// The values as the user left them, in the order of `choices`; nullopt when cancelled.
std::optional<std::vector<int>> askPracticeChoices(QWidget* parent, const QString& title,
                                                    const std::vector<Choice>& choices);

}  // namespace tambril::qt
