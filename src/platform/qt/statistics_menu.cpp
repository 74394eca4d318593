#include "platform/qt/statistics_menu.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <chrono>
#include <QTimer>

#include "platform/qt/statistics_window.h"

namespace tambril::qt {

StatisticsMenu::StatisticsMenu(QMainWindow& window, QAction& item, StoreProgressLog& log,
                               std::function<morse::Language()> currentCode, std::function<bool()> speedsInWpm)
    : QObject(&window),
      window_(window),
      log_(log),
      currentCode_(std::move(currentCode)),
      speedsInWpm_(std::move(speedsInWpm)) {
  connect(&item, &QAction::triggered, this, &StatisticsMenu::open);
}

void StatisticsMenu::open() {
  // Beside the window, not modal: a run that plays while it is open goes on.
  if (shown_) {
    shown_->raise();
    shown_->activateWindow();
    return;
  }
  // The figures include the answers just given, unless the writer is held up.
  auto* statistics = new StatisticsWindow(log_.usable() ? log_.path() : std::string(),
                                          QString::fromStdString(log_.problem()), currentCode_(), &window_,
                                          [&log = log_] { log.waitWritten(std::chrono::seconds(1)); });
  statistics->setAttribute(Qt::WA_DeleteOnClose);
  statistics->speedsInWpm = speedsInWpm_();
  shown_ = statistics;
  statistics->show();
}

void tellProgressProblem(QWidget& window, const std::string& problem) {
  QTimer::singleShot(0, &window, [&window, text = QString::fromStdString(problem)] {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("成績"), text, QMessageBox::Ok, &window);
    box.setObjectName(QStringLiteral("ProgressProblem"));
    box.exec();
  });
}

}  // namespace tambril::qt

namespace tambril::qt {

progress::AnswerWriter::Tell progressNotes(SoundNote& note) {
  QPointer<SoundNote> shown = &note;
  return [shown](progress::AnswerWriter::Event event, const std::string& message) {
    // A note that writing goes on again passes; one that it does not stays.
    const bool stays = event == progress::AnswerWriter::Event::Unusable;
    QMetaObject::invokeMethod(
        qApp,
        [shown, stays, text = QString::fromStdString(message)] {
          if (shown) shown->say(text, stays);
        },
        Qt::QueuedConnection);
  };
}

}  // namespace tambril::qt
