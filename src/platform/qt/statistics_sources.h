#pragma once
// The statistics window's tab of the practices: how the answers of each practice went in one
// code, and the best score of the practices that keep scores.

#include <QStringList>
#include <vector>

#include "progress/progress_reader.h"

namespace tambril::qt {

QStringList sourceHeaders();
// One row a practice with answers in `code`: its name, right, answers, per cent, mean speed in
// 字/分, best score.
std::vector<QStringList> sourceRows(const progress::ProgressReader& reader, morse::Language code);

QStringList reactionHeaders();
// One row a character of instant recognition in `code`, slowest median reaction first: the
// character, the median in milliseconds, the reactions kept, and its share right there.
std::vector<QStringList> reactionRows(const progress::ProgressReader& reader, morse::Language code);

}  // namespace tambril::qt
