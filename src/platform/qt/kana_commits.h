#pragma once
// Input-method commits into an edit box where kana are typed for the code (the copy box): the
// commit is put in as the half-width kana the code sends, small kana full size; a commit that
// holds a character the code cannot send (a kanji) is refused whole, with a beep and a note.

#include <QObject>
#include <QWidget>

namespace tambril::qt {

class KanaCommits final : public QObject {
 public:
  // Watches `edit`; the filter is a child of it.
  explicit KanaCommits(QWidget& edit);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& edit_;
};

}  // namespace tambril::qt
