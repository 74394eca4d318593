#include "platform/qt/menu_builder.h"

#include <QMenu>

#include "platform/qt/qt_text.h"

namespace tambril::qt {

MenuEntries buildMenu(QMenuBar& bar, const std::vector<layout::MenuEntry>& menu,
                    std::function<void(const std::string& name)> chosen) {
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
