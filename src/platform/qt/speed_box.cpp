#include "platform/qt/speed_box.h"

#include <QToolTip>

#include "morse/effective_speed.h"
#include "morse/timing.h"
#include "platform/qt/qt_text.h"
#include "text/number_text.h"
#include "text/sjis.h"

namespace tambril::qt {
namespace {

// The whole numbers the box takes; both bounds are whole.
constexpr int kSlowestTyped = static_cast<int>(morse::kTypedCpmAbove) + 1;
constexpr int kFastestTyped = static_cast<int>(morse::kTypedCpmBelow) - 1;

}  // namespace

QString speedRangeHint() {
  return QStringLiteral("速度は %1～%2 (字/分) で入力してください").arg(kSlowestTyped).arg(kFastestTyped);
}

QString speedBoxTip(const QString& shown) {
  QString tip = QStringLiteral("速度 %1～%2 (字/分)。Enter で決定").arg(kSlowestTyped).arg(kFastestTyped);
  const double cpm = text::leadingNumber(toSjis(shown));
  if (morse::typedCpmAccepted(cpm))
    tip += QStringLiteral("\n約 %1 WPM (PARIS)").arg(morse::wordsPerMinute(morse::tempoForCpm(cpm)), 0, 'f', 1);
  return tip;
}

void attachSpeedBox(QLineEdit& box, QAbstractButton& apply) {
  box.setToolTip(speedBoxTip(box.text()));
  // The core writes the speed into the box; its words per minute follow.
  QObject::connect(&box, &QLineEdit::textChanged, &box, [&box](const QString& shown) { box.setToolTip(speedBoxTip(shown)); });
  QObject::connect(&box, &QLineEdit::returnPressed, &apply, &QAbstractButton::click);
  QObject::connect(&apply, &QAbstractButton::clicked, &box, [&box] {
    // The trainer reads the box as it reads every text: Shift-JIS, its leading number.
    if (morse::typedCpmAccepted(text::leadingNumber(toSjis(box.text())))) return;
    QToolTip::showText(box.mapToGlobal(QPoint(0, box.height())), speedRangeHint(), &box);
  });
}

}  // namespace tambril::qt
