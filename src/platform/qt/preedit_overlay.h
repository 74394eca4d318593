#pragma once
// The input method's unfinished text, drawn where it is typed: at the lower edge of the widget
// that has the focus, which is where the key router tells the input method its cursor is.

#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace tambril::qt {

class PreeditOverlay {
 public:
  explicit PreeditOverlay(QWidget& window);
  // Shows `text` at `at`'s lower edge; an empty text hides it.
  void show(QWidget& at, const QString& text);
  const QLabel& label() const { return *label_; }

 private:
  QWidget& window_;
  QPointer<QLabel> label_;
};

}  // namespace tambril::qt
