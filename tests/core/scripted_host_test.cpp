// The scripted host holds the core and the tests to the names of the window description.
#include "platform/test/scripted_host.h"

#include <gtest/gtest.h>

#include <functional>

#include "formats/window_layout.h"

namespace tambril::testing {
namespace {

TEST(ScriptedHostNames, EveryIdOfTheMainWindowIsOneOfItsControlsAndTheHostKnowsItByName) {
  ScriptedHost host;
  for (int i = control::kMainForm; i <= control::kSPC; ++i) {
    const auto id = static_cast<control::Id>(i);
    const std::string name(control::nameOf(id));
    SCOPED_TRACE(name);
    // The help window's own: the core never sets them through the main window.
    if (id == control::kHelpForm || id == control::kButton10) {
      EXPECT_FALSE(layout::hasMainFormControl(name));
      continue;
    }
    ASSERT_TRUE(layout::hasMainFormControl(name));
    host.setText(id, "x");
    host.setEnabled(id, false);
    EXPECT_EQ(host.textOf(name), "x");
    EXPECT_FALSE(host.enabled(name));
  }
  EXPECT_EQ(control::nameOf(control::kHelpForm), layout::kHelpForm.name);
  EXPECT_EQ(control::nameOf(control::kButton10), layout::kHelpCloseButton.name);
  host.setFocus(control::kMainForm);
  host.setMenuEnabled(control::kPauseMenu, false);
  EXPECT_FALSE(host.menuEnabled(control::nameOf(control::kPauseMenu)));
}

TEST(ScriptedHostNamesDeathTest, ANameTheWindowLacksStopsTheTestNamingIt) {
  struct Case {
    const char* name;
    std::function<void(ScriptedHost&)> use;
  };
  const Case cases[] = {
      {"Txet10", [](ScriptedHost& h) { h.textHistory("Txet10"); }},
      {"Text11", [](ScriptedHost& h) { h.textOf("Text11"); }},
      {"Button10", [](ScriptedHost& h) { h.setEnabled(control::kButton10, false); }},  // the help window's
      {"text10", [](ScriptedHost& h) { h.checked("text10"); }},  // names are exact
      {"Form1", [](ScriptedHost& h) { h.enabled("Form1"); }},
      {"Check4", [](ScriptedHost& h) { h.checked("Check4"); }},
      {"PAUSE", [](ScriptedHost& h) { h.menuEnabled("PAUSE"); }},
      {"Text1", [](ScriptedHost& h) { h.menuEnabled("Text1"); }},  // a control is no menu entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DEATH(
        {
          ScriptedHost host;
          c.use(host);
        },
        std::string("no (control|menu entry) named \"") + c.name + "\"");
  }
}

}  // namespace
}  // namespace tambril::testing
