#pragma once
// Turns what is typed into the main window into key-queue bytes. Installed on the application,
// it sees the keys of every widget of the window: an edit box with the focus keeps its keys
// (so a speed can be typed into Edit1), and so does the menu bar while it is walked with the
// keyboard; everywhere else the keys go to the key queue and no widget acts on them.
// Input-method commits take the same way; one that holds a character the code cannot send is
// refused whole, with a beep and a note under the display.

#include <QObject>
#include <QWidget>
#include <functional>

#include "platform/qt/preedit_overlay.h"

namespace tambril::qt {

class KeyRouter final : public QObject {
 public:
  using Post = std::function<void(unsigned char key)>;
  using Beep = std::function<void()>;
  // Every key-receiving widget of `window` gets input-method support; `display` is the big
  // display, where the input method's text is drawn.
  KeyRouter(QWidget& window, QWidget& display, Post post, Beep beep);
  ~KeyRouter() override;

  // Whether keys arriving at `receiver` go to the key queue.
  bool receivesKeys(const QObject* receiver) const;
  const PreeditOverlay& preedit() const { return preedit_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void postAll(const std::string& bytes);
  void commit(const QString& text);

  QWidget& window_;
  Post post_;
  Beep beep_;
  PreeditOverlay preedit_;
};

}  // namespace tambril::qt
