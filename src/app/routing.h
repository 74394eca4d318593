#pragma once
// The one table of the handlers: which command a click on a control or a menu choice gives (for
// the window), and the procedure each command runs (for dispatch).

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "formats/command_names.h"

namespace tambril {

struct Core;

// The command of a control or menu item name, compared without regard to case; the four radio
// buttons give the commands of their menu items. nullopt when the name has none: no command is
// made then.
std::optional<command::Id> commandFor(std::string_view name);

// Every command's procedure, bound to the core context it runs on.
using HandlerTable = std::array<std::function<void()>, command::kCount>;
HandlerTable bindHandlers(Core& core);

}  // namespace tambril
