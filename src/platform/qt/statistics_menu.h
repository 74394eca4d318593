#pragma once
// The menu item "成績(&S)": the desktop opens the statistics window over the progress store; the
// item reaches no handler of the core. Also tells the store's one problem when events run.

#include <QDialog>
#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <functional>

#include "app/store_progress_log.h"
#include "platform/qt/sound_note.h"

namespace tambril::qt {

class StatisticsMenu final : public QObject {
 public:
  // `currentCode` gives the code the window opens with.
  // `speedsInWpm` tells whether the speed box shows WPM.
  StatisticsMenu(QMainWindow& window, QAction& item, StoreProgressLog& log, std::function<morse::Language()> currentCode,
                 std::function<bool()> speedsInWpm = [] { return false; });

  void open();

 private:
  QMainWindow& window_;
  StoreProgressLog& log_;
  std::function<morse::Language()> currentCode_;
  std::function<bool()> speedsInWpm_;
  QPointer<QDialog> shown_;  // the window while it is open
};

// Shows the progress store's problem in a box once the window's events run.
void tellProgressProblem(QWidget& window, const std::string& problem);
// Shows the writer's notes in the window's note line; `note` lives on the GUI thread, the result
// may be called from any thread.
progress::AnswerWriter::Tell progressNotes(SoundNote& note);

}  // namespace tambril::qt
