// The scripted host holds the core and the tests to the names of the window description.
#include "platform/test/scripted_host.h"

#include <gtest/gtest.h>

#include <functional>

#include "formats/window_layout.h"

namespace tambril::testing {
namespace {

TEST(ScriptedHostNames, EveryNameOfTheWindowAndItsMenuIsAccepted) {
  ScriptedHost host;
  for (const layout::ControlDesc& c : layout::mainFormControls()) {
    host.setText(c.name, "x");
    host.setEnabled(c.name, false);
    EXPECT_EQ(host.textOf(c.name), "x");
    EXPECT_FALSE(host.enabled(c.name));
  }
  host.setFocus(control::kMainForm);
  for (const layout::MenuEntry& e : layout::mainMenu()) host.setMenuEnabled(e.name, false);
  EXPECT_FALSE(host.menuEnabled(control::kPauseMenu));
}

TEST(ScriptedHostNamesDeathTest, ANameTheWindowLacksStopsTheTestNamingIt) {
  struct Case {
    const char* name;
    std::function<void(ScriptedHost&)> use;
  };
  const Case cases[] = {
      {"Txet10", [](ScriptedHost& h) { h.setText("Txet10", "x"); }},
      {"Text11", [](ScriptedHost& h) { h.textOf("Text11"); }},
      {"Button10", [](ScriptedHost& h) { h.setEnabled("Button10", false); }},  // the help window's
      {"text10", [](ScriptedHost& h) { h.setChecked("text10", true); }},      // names are exact
      {"Form1", [](ScriptedHost& h) { h.setFocus("Form1"); }},
      {"Check4", [](ScriptedHost& h) { h.checked("Check4"); }},
      {"PAUSE", [](ScriptedHost& h) { h.setMenuEnabled("PAUSE", true); }},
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
