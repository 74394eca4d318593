#pragma once
// The statistics window's page of the Koch course: the level and the characters learned in a
// code, and its sessions, newest first (date, level, accuracy, passed).

#include <QWidget>

#include <optional>
#include <vector>

#include "progress/koch_session.h"

class QLabel;
class QTableWidget;

namespace tambril::qt {

class KochHistoryView final : public QWidget {
 public:
  explicit KochHistoryView(QWidget* parent = nullptr);
  // What the page shows of a code, read from the store off the GUI thread.
  struct Record {
    std::vector<progress::KochSession> sessions;  // oldest first
    std::optional<int> level;
  };
  void fill(const Record& record, morse::Language code);

 private:
  QLabel* level_;
  QTableWidget* sessions_;
};

}  // namespace tambril::qt
