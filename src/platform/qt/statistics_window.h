#pragma once
// The learner's statistics for one code at a time: per-character accuracy (table and bars), the
// pairs most often confused, accuracy and speed over the days, characters per day, CSV export.
// The queries and the export run on worker threads with connections of their own, so the window
// stays live over a large store; a bar shows while figures are on their way.

#include <QDialog>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "progress/progress_reader.h"
#include "progress/store_worker.h"

class QChartView;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace tambril::qt {

class StatisticsWindow final : public QDialog {
  Q_OBJECT

 public:
  // Without a store (`storePath` empty) the window says why (`problem`) instead of showing
  // figures. `beforeReading` runs on the worker before its first query (the writer catching up).
  StatisticsWindow(const std::string& storePath, const QString& problem, morse::Language code, QWidget* parent = nullptr,
                   std::function<void()> beforeReading = nullptr);
  ~StatisticsWindow() override;

  // The file the CSV goes to; empty when the user cancels. The save dialog unless replaced.
  std::function<QString()> askCsvPath;
  // The days' speeds in WPM, as the speed box shows them with that option; set before they show.
  bool speedsInWpm = false;

  void showCode(morse::Language code);
  void exportCsv();
  // Whether figures or an export are still on their way.
  bool busy() const { return pending_ > 0 || exporting_; }

 Q_SIGNALS:
  // No figures and no export are on their way any more.
  void settled();
  // Figures asked for have just been shown (the first are the first tab's).
  void figuresShown();

 private:
  // Runs `read` on the worker and `show` with its result on the GUI thread, unless the code shown
  // has changed meanwhile. Each tab asks for its figures this way.
  template <class Result>
  void ask(std::function<Result(const progress::ProgressReader&)> read, std::function<void(Result)> show);
  void askDays(morse::Language code);
  void fillAccuracy(const std::vector<progress::CharacterAccuracy>& rows);
  void fillConfusions(const std::vector<progress::Confusion>& pairs);
  void fillDays(const std::vector<progress::DayFigures>& days);
  void exported(const QString& problem);
  void showBusy();
  void noteRead(const std::string& error);
  void fillRows(QTableWidget* table, const std::vector<QStringList>& rows);
  void tell(const QString& problem);

  std::string storePath_;
  std::function<void()> beforeReading_;
  std::unique_ptr<progress::StoreWorker> queries_, exporter_;
  int pending_ = 0;           // queries of this generation not yet shown
  uint64_t generation_ = 0;  // turns with each code shown: older figures are not shown
  bool exporting_ = false;
  QComboBox* codes_ = nullptr;
  QComboBox* period_ = nullptr;    // all time, or each character's recent answers
  QLabel* readProblem_ = nullptr;  // a read of the store that failed, instead of empty figures
  class KochHistoryView* koch_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QProgressBar* busyBar_ = nullptr;
  QProgressBar* exportBar_ = nullptr;
  QPushButton* exportButton_ = nullptr;
  int daysTab_ = -1;
  morse::Language shownCode_ = morse::kEuropean;  // the code shown
  std::optional<morse::Language> daysCode_;       // the one the days' charts are of
  QTableWidget* accuracy_ = nullptr;
  QTableWidget* confusions_ = nullptr;
  QTableWidget* sources_ = nullptr;  // the practices
  QTableWidget* reactions_ = nullptr;  // the slowest characters of instant recognition
  QChartView* accuracyChart_ = nullptr;
  QChartView* dayChart_ = nullptr;
  QChartView* countChart_ = nullptr;
};

template <class Result>
void StatisticsWindow::ask(std::function<Result(const progress::ProgressReader&)> read, std::function<void(Result)> show) {
  ++pending_;
  showBusy();
  queries_->post([this, generation = generation_, read = std::move(read), show = std::move(show)](
                     const progress::ProgressReader* reader, const std::string& openError,
                     const std::atomic<bool>& cancelled) mutable {
    Result result{};
    std::string error = reader ? std::string() : openError;
    if (reader && !cancelled) {
      reader->clearError();
      result = read(*reader);
      error = reader->lastError();
    }
    // The window outlives its workers, and a call queued to it goes with it.
    QMetaObject::invokeMethod(
        this,
        [this, generation, show = std::move(show), result = std::move(result), error = std::move(error)]() mutable {
          if (generation != generation_) return;
          noteRead(error);
          show(std::move(result));
          Q_EMIT figuresShown();
          --pending_;
          showBusy();
        },
        Qt::QueuedConnection);
  });
}

}  // namespace tambril::qt
