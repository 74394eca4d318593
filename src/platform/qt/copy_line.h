#pragma once
// The copy line: what the user types along while a checked run plays, shown along the lower
// edge of the big display (which stays blank while the text is hidden).

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace tambril::qt {

class CopyLine {
 public:
  explicit CopyLine(QWidget& display);
  // The copy so far after its caption; nullopt hides the line.
  void show(const std::optional<QString>& typed);
  const QLabel& label() const { return *label_; }

 private:
  QWidget& display_;
  QPointer<QLabel> label_;
};

}  // namespace tambril::qt
