#pragma once
// The speed box Edit1 and the button beside it that applies what is typed there: Enter in the
// box presses the button, and a speed the trainer will refuse (with its two beeps) is explained
// by a tool tip at the box that gives the range. The box's tool tip gives the speed in WPM.

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <functional>

#include "morse/speed_scale.h"

namespace tambril::qt {

// Where the box's unit and range come from (the settings); without it, 字/分 as always.
void setSpeedBoxScale(std::function<morse::SpeedScale()> scale);

// The tool tip's text for a refused speed.
QString speedRangeHint();
// The box's own tool tip for what it shows: the range, and the speed in words per minute by the
// PARIS rule when it shows a speed.
QString speedBoxTip(const QString& shown);

void attachSpeedBox(QLineEdit& box, QAbstractButton& apply);

}  // namespace tambril::qt
