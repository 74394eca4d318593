#pragma once
// The one table of the handlers: which handler a click on a control or a menu choice reaches
// (for the window), and the procedure each handler runs (for dispatch).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tambril {

struct Core;

// The handler name (upper case, "_ON" appended) for a control or menu item name, compared
// without regard to case; the four radio buttons go to the handlers of their menu items.
// nullopt when the name has no handler: no command is made then.
std::optional<std::string> handlerFor(std::string_view name);

// Names of every handler, upper case.
const std::vector<std::string>& handlerNames();

// Every handler of the table, bound to the core context it runs on.
using HandlerMap = std::map<std::string, std::function<void()>, std::less<>>;
HandlerMap bindHandlers(Core& core);

}  // namespace tambril
