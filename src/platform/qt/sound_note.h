#pragma once
// A one-line note along the bottom of the main window that tells the user, in Japanese, what
// became of the sound: no sound server, the stream lost, the sink suspended, the sound back. It
// never takes the focus or a click. While it shows, a window in its restored size grows by the
// note's height so that the note covers no control; hidden while the sound works, so the window
// looks as always.
//
// Threads: GUI thread.

#include <QLabel>
#include <QTimer>
#include <chrono>

#include "platform/qt/audio_output.h"

namespace tambril::qt {

class SoundNote final : public QLabel {
 public:
  // A passing note (the sound back or playing again) hides after `passing`.
  explicit SoundNote(QWidget& area, std::chrono::milliseconds passing = std::chrono::seconds(5));

  void say(SoundStatus status);
  // Any other note of the window (UTF-8 text shown as is): one that stays until the next.
  void say(const QString& text, bool stays);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();
  void dismiss();

  std::chrono::milliseconds passing_;
  QTimer hide_;
};

// Shows the output's statuses in a note on the client area, owned by it; returns the note.
SoundNote& showSoundNotes(QWidget& area, AudioOutput& audio);

}  // namespace tambril::qt
