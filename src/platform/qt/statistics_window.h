#pragma once
// The learner's statistics for one code at a time: per-character accuracy (table and bars), the
// pairs most often confused, accuracy and speed over the days, characters per day, CSV export.
// Reads the store on the GUI thread, the thread the core writes it from.

#include <QDialog>
#include <QString>
#include <functional>

#include "progress/store.h"

class QChartView;
class QComboBox;
class QTabWidget;
class QTableWidget;

namespace tambril::qt {

class StatisticsWindow final : public QDialog {
  Q_OBJECT

 public:
  // Without a store the window says why (`problem`) instead of showing figures.
  StatisticsWindow(const progress::Store* store, const QString& problem, int code, QWidget* parent = nullptr);

  // The file the CSV goes to; empty when the user cancels. The save dialog unless replaced.
  std::function<QString()> askCsvPath;

  void showCode(int code);
  void exportCsv();

 private:
  void fillAccuracy(int code);
  void fillConfusions(int code);
  void fillDays(int code);
  void tell(const QString& problem);

  const progress::Store* store_;
  QComboBox* codes_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  int daysTab_ = -1;
  int shownCode_ = 0, daysCode_ = 0;  // the code shown, and the one the days' charts are of
  QTableWidget* accuracy_ = nullptr;
  QTableWidget* confusions_ = nullptr;
  QTableWidget* sources_ = nullptr;  // the practices
  QTableWidget* reactions_ = nullptr;  // the slowest characters of instant recognition
  QChartView* accuracyChart_ = nullptr;
  QChartView* dayChart_ = nullptr;
  QChartView* countChart_ = nullptr;
};

}  // namespace tambril::qt
