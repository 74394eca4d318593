#include "platform/qt/menu_builder.h"

#include <QMenu>
#include <utility>

#include "formats/command_names.h"
#include "platform/qt/qt_text.h"

namespace tambril::qt {
namespace {

// Shortcuts desktop users expect, beside the access keys of the menu description. They are
// Ctrl combinations or function keys, which never become keys of the practice.
QKeySequence desktopShortcut(std::string_view name) {
  static const std::pair<command::Id, QKeySequence> shortcuts[] = {
      {command::kOp, QKeySequence(Qt::CTRL | Qt::Key_O)},
      {command::kPrn, QKeySequence(Qt::CTRL | Qt::Key_P)},
      {command::kButton2, QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {command::kHlp, QKeySequence(Qt::Key_F1)},
  };
  for (const auto& [command, keys] : shortcuts)
    if (command::nameOf(command) == name) return keys;
  return QKeySequence();
}

}  // namespace

MenuEntries buildMenu(QMenuBar& bar, const std::vector<layout::MenuEntry>& menu,
                    const std::function<void(const std::string& name)>& chosen) {
  MenuEntries built;
  // The open popup of each level; level 0 entries go to the bar.
  std::vector<QMenu*> open;
  for (const layout::MenuEntry& entry : menu) {
    open.resize(entry.level);
    QMenu* parent = entry.level == 0 ? nullptr : open.back();
    QAction* action = nullptr;
    switch (entry.kind) {
      case layout::MenuKind::Popup: {
        QMenu* popup = parent ? parent->addMenu(fromUtf8(entry.caption)) : bar.addMenu(fromUtf8(entry.caption));
        popup->setObjectName(fromUtf8(entry.name));
        open.push_back(popup);
        action = popup->menuAction();
        break;
      }
      case layout::MenuKind::Separator: action = parent->addSeparator(); break;
      case layout::MenuKind::Item:
        action = parent->addAction(fromUtf8(entry.caption));
        action->setShortcut(desktopShortcut(entry.name));
        QObject::connect(action, &QAction::triggered, action, [chosen, name = entry.name] { chosen(name); });
        break;
    }
    action->setObjectName(fromUtf8(entry.name));
    if (entry.command) action->setData(entry.command);
    built[entry.name] = action;
  }
  return built;
}

}  // namespace tambril::qt
