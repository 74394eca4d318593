#pragma once
// The names of the windows and their controls, as the window description, the core and the hosts
// use them. A name is written here once; everything else uses these constants.

#include <string_view>

namespace tambril::control {

inline constexpr std::string_view kMainForm = "MainForm";  // the main window itself
inline constexpr std::string_view kHelpForm = "Form2";
inline constexpr std::string_view kButton1 = "Button1", kButton2 = "Button2", kButton3 = "Button3",
    kButton4 = "Button4", kButton5 = "Button5", kButton6 = "Button6", kButton7 = "Button7",
    kButton8 = "Button8", kButton9 = "Button9", kButton10 = "Button10";
inline constexpr std::string_view kText1 = "Text1", kText2 = "Text2", kText3 = "Text3", kText4 = "Text4",
    kText5 = "Text5", kText6 = "Text6", kText7 = "Text7", kText8 = "Text8", kText9 = "Text9",
    kText10 = "Text10";
inline constexpr std::string_view kEdit1 = "Edit1", kEdit2 = "Edit2";
inline constexpr std::string_view kRadio1 = "Radio1", kRadio2 = "Radio2", kRadio3 = "Radio3",
    kRadio4 = "Radio4";
inline constexpr std::string_view kCheck1 = "Check1", kCheck2 = "Check2", kCheck3 = "Check3";
inline constexpr std::string_view kGroup1 = "Group1", kGroup2 = "Group2", kGroup3 = "Group3",
    kGroup4 = "Group4";
inline constexpr std::string_view kSPC = "SPC";  // the group of the spacing

// Menu entries the core enables and disables.
inline constexpr std::string_view kPauseMenu = "DUMMY2";  // "一時停止" on the bar, in letter learning

}  // namespace tambril::control
