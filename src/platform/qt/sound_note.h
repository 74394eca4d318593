#pragma once
// A one-line note along the bottom of the main window that tells the user, in Japanese, what
// became of the sound: no sound server, the stream lost, the sink suspended, the sound back. It
// never takes the focus or a click and hides while the sound works, so the window looks as always.
//
// Threads: GUI thread.

#include <QString>

#include "platform/qt/audio_output.h"
#include "platform/qt/main_window.h"

namespace tambril::qt {

// What the note says for a status, and whether it stays until the next status.
struct SoundNoteText {
  QString text;
  bool stays;
};
SoundNoteText soundNoteText(SoundStatus status);

// Shows the output's statuses in the window's note, from now on.
void showSoundNotes(MainWindow& window, AudioOutput& audio);

}  // namespace tambril::qt
