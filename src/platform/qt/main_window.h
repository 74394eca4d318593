#pragma once
// MainForm: the controls of the layout on a navy client area, and the menu bar FORMMENU.

#include <QMainWindow>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qt/menu_builder.h"

namespace tambril::qt {

class MainWindow final : public QMainWindow {
 public:
  // `activated` gets the name of a clicked button, radio button or check box, or of a chosen
  // menu item; `closing` runs when the user closes the window.
  MainWindow(const std::function<void(const std::string& name)>& activated, std::function<void()> closing);

  // The control or menu entry of that name, in any case, or nullptr.
  QWidget* control(std::string_view name) const;
  QWidget* control(control::Id id) const { return control(control::nameOf(id)); }
  QAction* menuEntry(std::string_view name) const;
  // In creation order.
  const std::vector<QWidget*>& controls() const { return controls_; }
  QWidget& clientArea() const { return *centralWidget(); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::vector<QWidget*> controls_;
  std::map<std::string, QWidget*, std::less<>> byName_;  // names upper case
  MenuEntries menuEntries_;  // names upper case
  std::function<void()> closing_;
};

}  // namespace tambril::qt
