// Every command reaches a handler, and the window's names reach their commands.
#include "app/routing.h"

#include <gtest/gtest.h>

#include "formats/window_layout.h"
#include "trainer_fixture.h"

namespace tambril::testing {
namespace {

// Checks the command table against the names that lead into it. The first test walks the ids from
// 0 up to kCount, so a command added without a handler, or whose two names do not lead back to it,
// fails under its own handler name. The second pins the lookup by the window's names, including
// some that must give no command.
TEST(Routing, EveryCommandHasAHandlerAndIsReachedByItsName) {
  TrainerRig rig;
  const HandlerTable handlers = bindHandlers(rig.core);
  for (int i = 0; i < command::kCount; ++i) {
    const auto id = static_cast<command::Id>(i);
    SCOPED_TRACE(command::handlerName(id));
    EXPECT_TRUE(handlers[id]);
    EXPECT_EQ(commandFor(command::nameOf(id)), id);
    EXPECT_EQ(command::commandOfHandler(command::handlerName(id)), id);
  }
}

TEST(Routing, TheWindowsNamesGiveTheirCommandsWhateverTheirCase) {
  struct Case {
    std::string_view name;
    std::optional<command::Id> command;
  };
  // LTXT_ON names a handler, which commandFor does not look up; commandOfHandler does. Lower-case
  // lex0 checks that case is ignored.
  const Case cases[] = {
      {"Button1", command::kButton1},        {layout::kHelpCloseButton.name, command::kButton10},
      {"Radio2", command::kJap},             {"Radio4", command::kMan},
      {"Check3", command::kCheck3},          {"lex0", command::kLex0},
      {"SP10", command::numbered(command::kSp0, 10)}, {"NUX7", command::numbered(command::kNux0, 7)},
      {"Text10", std::nullopt},              {"DUMMY3", std::nullopt},
      {"SETTINGS", std::nullopt},            {"LTXT_ON", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(commandFor(c.name), c.command);
  }
}

}  // namespace
}  // namespace tambril::testing
