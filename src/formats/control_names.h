#pragma once
// The windows and their controls as the core and the hosts address them, and the one place
// their names (as the window description gives them) are written.

#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

namespace tambril::control {

enum Id : uint8_t {
  kMainForm,  // the main window itself
  kHelpForm,
  kButton1, kButton2, kButton3, kButton4, kButton5, kButton6, kButton7, kButton8, kButton9, kButton10,
  kText1, kText2, kText3, kText4, kText5, kText6, kText7, kText8, kText9, kText10,
  kEdit1, kEdit2,
  kRadio1, kRadio2, kRadio3, kRadio4,
  kCheck1, kCheck2, kCheck3,
  kGroup1, kGroup2, kGroup3, kGroup4,
  kSPC,  // the group of the spacing
};

// Menu entries the core enables and disables.
enum MenuId : uint8_t {
  kPauseMenu,  // "一時停止" on the bar, in letter learning
};

namespace detail {
struct Named {
  Id id;
  std::string_view name;
};
inline constexpr std::array<Named, kSPC + 1> kNames{{
    {kMainForm, "MainForm"}, {kHelpForm, "Form2"},
    {kButton1, "Button1"}, {kButton2, "Button2"}, {kButton3, "Button3"}, {kButton4, "Button4"},
    {kButton5, "Button5"}, {kButton6, "Button6"}, {kButton7, "Button7"}, {kButton8, "Button8"},
    {kButton9, "Button9"}, {kButton10, "Button10"},
    {kText1, "Text1"}, {kText2, "Text2"}, {kText3, "Text3"}, {kText4, "Text4"}, {kText5, "Text5"},
    {kText6, "Text6"}, {kText7, "Text7"}, {kText8, "Text8"}, {kText9, "Text9"}, {kText10, "Text10"},
    {kEdit1, "Edit1"}, {kEdit2, "Edit2"},
    {kRadio1, "Radio1"}, {kRadio2, "Radio2"}, {kRadio3, "Radio3"}, {kRadio4, "Radio4"},
    {kCheck1, "Check1"}, {kCheck2, "Check2"}, {kCheck3, "Check3"},
    {kGroup1, "Group1"}, {kGroup2, "Group2"}, {kGroup3, "Group3"}, {kGroup4, "Group4"},
    {kSPC, "SPC"},
}};
constexpr bool inOrder() {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i].id != i) return false;
  return true;
}
static_assert(inOrder(), "each name stands at its id");
}  // namespace detail

// The name of a window or control in the window description.
constexpr std::string_view nameOf(Id id) { return detail::kNames.at(id).name; }
// The form a window name is looked up in: names are compared without regard to case.
inline std::string nameKey(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

constexpr std::string_view nameOf(MenuId entry) {
  constexpr std::array<std::string_view, kPauseMenu + 1> names{"DUMMY2"};
  return names.at(entry);
}

}  // namespace tambril::control
