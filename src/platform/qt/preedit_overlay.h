#pragma once
// The input method's unfinished text, drawn where the answer appears: on the big display's
// first line after its two leading blanks, in the display's font. The key router tells the
// input method that its cursor is there, so the candidate list opens below it, inside the
// display. Also the note under the display when a commit is refused.

#include <QLabel>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace tambril::qt {

class PreeditOverlay {
 public:
  PreeditOverlay(QWidget& window, QWidget& display);
  // The input method's cursor, in the window's coordinates: one pixel wide, a line of the
  // display's font high, where the answer's first character is drawn.
  QRect answerCursor() const;
  // Shows `text` at the answer's place; an empty text hides it.
  void show(const QString& text);
  // A line under the display (a refused commit); an empty text hides it.
  void note(const QString& text);
  const QLabel& label() const { return *label_; }
  const QLabel& noteLabel() const { return *note_; }

 private:
  QWidget& window_;
  QPointer<QWidget> display_;
  QPointer<QLabel> label_;
  QPointer<QLabel> note_;
};

}  // namespace tambril::qt
