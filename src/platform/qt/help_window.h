#pragma once
// Form2: the help text in a scrolling character grid, with the button "閉じる".

#include <QScrollArea>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>

namespace tambril::qt {

// The character grid: a fixed number of columns and lines in a fixed-pitch font. Lines beyond
// the grid are not shown.
class HelpGrid final : public QWidget {
 public:
  explicit HelpGrid(QWidget* parent);
  void setLines(const QStringList& lines);
  const QStringList& lines() const { return lines_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QStringList lines_;
};

class HelpWindow final : public QWidget {
 public:
  // `activated` gets "Button10" when the button is clicked or Esc is pressed. The window's own
  // close box hides it; the host destroys a hidden help window.
  explicit HelpWindow(std::function<void(const std::string& name)> activated);
  void setLines(const QStringList& lines) { grid_->setLines(lines); }
  HelpGrid& grid() { return *grid_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<void(const std::string& name)> activated_;
  QScrollArea* scroll_;
  HelpGrid* grid_;
};

}  // namespace tambril::qt
