/*
 * Builds the main window from the layout tables and routes clicks and menu choices to one callback
 * by name. Controls are created first, then wired and recorded by name; the speed box, the menu
 * and the window size follow, each relying on what was made before. Lookups by name read the two
 * maps filled during construction.
 */
#include "platform/qt/main_window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QMenuBar>
#include <algorithm>

#include "platform/qt/controls.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/speed_box.h"
#include "platform/qt/window_geometry.h"
#include "formats/control_names.h"
#include "formats/window_layout.h"

namespace tambril::qt {
namespace {

// Guards the cast to QAbstractButton in the constructor: only kinds listed here are cast and
// report clicks.
bool isActivatable(layout::ControlKind kind) {
  return kind == layout::ControlKind::PushButton || kind == layout::ControlKind::RadioButton ||
         kind == layout::ControlKind::CheckBox;
}

}  // namespace

MainWindow::MainWindow(const std::function<void(const std::string& name)>& activated, std::function<void()> closing)
    : closing_(std::move(closing)) {
  setObjectName(fromUtf8(layout::kMainForm.name));

  auto* client = new QWidget(this);
  client->setObjectName("client");
  QPalette navy = client->palette();
  navy.setColor(QPalette::Window, colour(layout::kMainForm.background));
  client->setPalette(navy);
  client->setAutoFillBackground(true);
  setCentralWidget(client);

  for (const layout::ControlDesc& desc : layout::mainFormControls()) {
    QWidget* w = createControl(desc, client);
    if (desc.kind == layout::ControlKind::GroupBox) w->lower();  // frames stay behind what they frame
    if (isActivatable(desc.kind))
      connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, this,
              [activated, name = std::string(desc.name)] { activated(name); });
    controls_.push_back(w);
    // The lookups below pass names through the same nameKey, which is why case does not matter.
    byName_[control::nameKey(desc.name)] = w;
  }
  // Must follow the loop, as control() searches the map it fills. Both results are dereferenced,
  // so the layout has to hold Edit1 as a line edit and Button3 as a button.
  attachSpeedBox(*qobject_cast<QLineEdit*>(control(control::kEdit1)),
                 *qobject_cast<QAbstractButton*>(control(control::kButton3)));

  // Keeps the bar inside the window on every platform, so its height counts in the size computed
  // below.
  menuBar()->setNativeMenuBar(false);
  menuBar()->setObjectName("FORMMENU");
  for (auto& [name, action] : buildMenu(*menuBar(), layout::mainMenu(), activated))
    menuEntries_[control::nameKey(name)] = action;

  // The restored window shows the lowest row of buttons whole, whatever our menu bar's height.
  int lowest = 0;
  for (const layout::ControlDesc& desc : layout::mainFormControls()) lowest = std::max(lowest, desc.y + desc.height);
  // A lowest control at y 400, 25 high, under a menu bar of 22 gives 447 plus kClientMargin. The
  // size hint is used because the bar has not been laid out yet.
  setRestoredGeometry(*this, layout::kMainForm, QSize(0, lowest + kClientMargin + menuBar()->sizeHint().height()));
}

QWidget* MainWindow::control(std::string_view name) const {
  auto it = byName_.find(control::nameKey(name));
  return it == byName_.end() ? nullptr : it->second;
}

QAction* MainWindow::menuEntry(std::string_view name) const {
  auto it = menuEntries_.find(control::nameKey(name));
  return it == menuEntries_.end() ? nullptr : it->second;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  closing_();
}

}  // namespace tambril::qt
