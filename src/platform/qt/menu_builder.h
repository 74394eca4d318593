#pragma once
// The menu bar built from the menu description.

#include <QAction>
#include <QMenuBar>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "formats/window_layout.h"

namespace tambril::qt {

// Every entry by its name: the item's action, or for a popup the action that opens it.
// The command number is the action's data; objectName is the entry's name.
using MenuEntries = std::map<std::string, QAction*, std::less<>>;

// Fills the bar; `chosen` is called with the entry's name when an item is chosen, from the menu or
// by its desktop shortcut (F1 help, Ctrl+O open, Ctrl+P print, Ctrl+Q quit).
MenuEntries buildMenu(QMenuBar& bar, const std::vector<layout::MenuEntry>& menu,
                    const std::function<void(const std::string& name)>& chosen);

}  // namespace tambril::qt
