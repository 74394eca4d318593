#pragma once
// Which handler a click on a control or a menu choice reaches.

#include <optional>
#include <string>
#include <string_view>

namespace tambril {

// The handler name (upper case, "_ON" appended) for a control or menu item name, compared
// without regard to case; the four radio buttons go to the handlers of their menu items.
// nullopt when the name has no handler: no command is made then.
std::optional<std::string> handlerFor(std::string_view name);

}  // namespace tambril
