#include "platform/qt/statistics_menu.h"

#include <QAction>
#include <QMessageBox>
#include <QTimer>

#include "platform/qt/statistics_window.h"

namespace tambril::qt {

StatisticsMenu::StatisticsMenu(QMainWindow& window, QAction& item, const StoreProgressLog& log,
                               std::function<int()> currentCode)
    : QObject(&window), window_(window), log_(log), currentCode_(std::move(currentCode)) {
  connect(&item, &QAction::triggered, this, &StatisticsMenu::open);
}

void StatisticsMenu::open() {
  StatisticsWindow statistics(log_.store(), QString::fromStdString(log_.problem()), currentCode_(), &window_);
  statistics.exec();
}

void tellProgressProblem(QWidget& window, const std::string& problem) {
  QTimer::singleShot(0, &window, [&window, text = QString::fromStdString(problem)] {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("成績"), text, QMessageBox::Ok, &window);
    box.setObjectName(QStringLiteral("ProgressProblem"));
    box.exec();
  });
}

}  // namespace tambril::qt
