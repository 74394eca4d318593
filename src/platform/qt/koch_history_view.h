#pragma once
// The statistics window's page of the Koch course: the level and the characters learned in a
// code, and its sessions, newest first (date, level, accuracy, passed).

#include <QWidget>

#include "progress/store.h"

class QLabel;
class QTableWidget;

namespace tambril::qt {

class KochHistoryView final : public QWidget {
 public:
  explicit KochHistoryView(QWidget* parent = nullptr);
  // False when the store could not be read; the page then says so.
  bool show(const progress::Store& store, int code);

 private:
  QLabel* level_;
  QTableWidget* sessions_;
};

}  // namespace tambril::qt
