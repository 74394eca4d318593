#include "platform/qt/speed_box.h"

#include <QToolTip>

#include "morse/effective_speed.h"
#include "morse/timing.h"
#include "platform/qt/qt_text.h"
#include "text/number_text.h"
#include "text/sjis.h"

namespace tambril::qt {
namespace {

// The whole numbers the box takes in 字/分 as always; both bounds are whole.
constexpr int kSlowestTyped = static_cast<int>(morse::kTypedCpmAbove) + 1;
constexpr int kFastestTyped = static_cast<int>(morse::kTypedCpmBelow) - 1;

std::function<morse::SpeedScale()>& scaleSource() {
  static std::function<morse::SpeedScale()> source;
  return source;
}

morse::SpeedScale scale() { return scaleSource() ? scaleSource()() : morse::SpeedScale{}; }

// "23～181 (字/分)", "3.2～25.5 (WPM)", ...
QString range(const morse::SpeedScale& s) {
  if (!s.wpm && !s.wide) return QStringLiteral("%1～%2 (字/分)").arg(kSlowestTyped).arg(kFastestTyped);
  return QStringLiteral("%1～%2 (%3)")
      .arg(s.lowestTyped())
      .arg(s.highestTyped())
      .arg(s.wpm ? QStringLiteral("WPM") : QStringLiteral("字/分"));
}

}  // namespace

void setSpeedBoxScale(std::function<morse::SpeedScale()> source) { scaleSource() = std::move(source); }

QString speedRangeHint() { return QStringLiteral("速度は %1 で入力してください").arg(range(scale())); }

QString speedBoxTip(const QString& shown) {
  const morse::SpeedScale s = scale();
  QString tip = QStringLiteral("速度 %1。Enter で決定").arg(range(s));
  if (const std::optional<int> tempo = s.typedTempo(text::leadingNumber(toSjis(shown))))
    tip += s.wpm ? QStringLiteral("\n約 %1 字/分").arg(morse::speedCpmFor(*tempo))
                 : QStringLiteral("\n約 %1 WPM (PARIS)").arg(morse::wordsPerMinute(*tempo), 0, 'f', 1);
  return tip;
}

void attachSpeedBox(QLineEdit& box, QAbstractButton& apply) {
  box.setToolTip(speedBoxTip(box.text()));
  // The core writes the speed into the box; its words per minute follow.
  QObject::connect(&box, &QLineEdit::textChanged, &box, [&box](const QString& shown) { box.setToolTip(speedBoxTip(shown)); });
  QObject::connect(&box, &QLineEdit::returnPressed, &apply, &QAbstractButton::click);
  QObject::connect(&apply, &QAbstractButton::clicked, &box, [&box] {
    // The trainer reads the box as it reads every text: Shift-JIS, its leading number.
    if (scale().typedTempo(text::leadingNumber(toSjis(box.text())))) return;
    QToolTip::showText(box.mapToGlobal(QPoint(0, box.height())), speedRangeHint(), &box);
  });
}

}  // namespace tambril::qt
