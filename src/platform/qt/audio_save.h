#pragma once
// The menu item "音声で保存(&W)...": a small dialog asks how many texts of the current practice
// and which file; the texts are rendered and written on a worker thread behind a progress bar
// with a cancel button, while the window goes on. A cancelled or failed save leaves no file.
// The item is the desktop's own: it reaches no handler of the core.

#include <QDialog>
#include <QMainWindow>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/practice_export.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressDialog;
class QSpinBox;

namespace tambril::qt {

// What can be saved: the current mode's texts or a further practice's material.
struct SavedPractice {
  QString name;         // empty for the current mode
  QString whatIsSaved;  // told above the fields
  int count = 1;        // the count offered
};

// How many texts and where: the number 1..99, the file name typed or chosen in a save dialog;
// with more than one practice, which of them (a list above the count).
class AudioSaveDialog final : public QDialog {
  Q_OBJECT

 public:
  AudioSaveDialog(const QString& whatIsSaved, QWidget* parent);
  AudioSaveDialog(const std::vector<SavedPractice>& practices, QWidget* parent);
  int count() const;
  int practice() const;  // the index of the one chosen
  QString fileName() const;

 private:
  void browse();
  void choose(int practice);
  std::vector<SavedPractice> practices_;
  QComboBox* practice_ = nullptr;
  QLabel* what_;
  QLabel* countLabel_;
  QSpinBox* count_;
  QLineEdit* fileName_;
};

class AudioSaveMenu final : public QObject {
 public:
  // The practice as it stands when the item is chosen, with that many texts.
  using Practice = std::function<PracticeExport(int count)>;
  // A further practice's material (MaterialPractice) with that many items.
  using Material = std::function<PracticeExport(int practice, int count)>;
  AudioSaveMenu(QMainWindow& window, QAction& item, Practice practice, Material material = {});
  // A save still running is cancelled.
  ~AudioSaveMenu() override;

  // Asks in the dialog, then saves; a mode without texts of its own is told in a box instead.
  void choose();
  // Starts writing the practice to `path` on the worker thread.
  void save(const PracticeExport& practice, const QString& path);
  bool busy() const { return worker_.joinable(); }
  QProgressDialog* progress() const { return progress_; }

 private:
  void poll();
  void tell(const QString& problem);

  QMainWindow& window_;
  Practice practice_;
  Material material_;
  QProgressDialog* progress_ = nullptr;
  QTimer poll_;
  QString path_;
  std::thread worker_;
  std::atomic<bool> cancel_{false}, done_{false};
  std::atomic<size_t> written_{0}, total_{1};
  std::string error_;  // of the worker, read once done_ holds
};

}  // namespace tambril::qt
