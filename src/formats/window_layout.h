#pragma once
// The two windows and the menu bar as plain data: every control with its caption, place, size,
// colours and font, and every menu entry with its caption, name and command number.
// Captions here are UTF-8: they are the host's own and never cross the Host interface.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/control_names.h"

namespace tambril::layout {

// Colours as 0xRRGGBB.
using Rgb = uint32_t;
inline constexpr Rgb kBlack = 0x000000, kWhite = 0xFFFFFF, kNavy = 0x000080, kYellow = 0xFFFF00;

// An empty face is the desktop's default user-interface font.
struct FontDesc {
  std::string_view face;
  int points = 0;
  bool fixedPitch = false;
};
inline constexpr FontDesc kDefaultFont{};
inline constexpr FontDesc kFixedSys{"FixedSys", 18, true};
inline constexpr FontDesc kGothic{"ＭＳ ゴシック", 14, true};

enum class ControlKind { PushButton, RadioButton, CheckBox, GroupBox, EditBox, Label };
enum class Align { Left, Center, Right };

struct ControlDesc {
  std::string_view name;
  ControlKind kind;
  std::string_view caption;
  int x, y, width, height;  // in the client area of the window
  Rgb textColor, backColor;
  Align align = Align::Left;
  bool bordered = false;
  bool defaultButton = false;
  bool disabledAtStart = false;
  bool wraps = false;
  FontDesc font = kDefaultFont;
};

// Position on the screen and outer size (frame, title and menu bar included) when restored.
struct WindowDesc {
  std::string_view name;
  std::string_view title;
  int x, y, width, height;
  Rgb background;
  FontDesc font;
};

inline constexpr WindowDesc kMainForm{control::nameOf(control::kMainForm), "", 68, 75, 648, 459, kNavy, kFixedSys};
// The controls of MainForm in creation order.
std::span<const ControlDesc> mainFormControls();

inline constexpr WindowDesc kHelpForm{control::nameOf(control::kHelpForm), "説明", 29, 232, 626, 305, kWhite, kFixedSys};
inline constexpr int kHelpGridColumns = 80;
inline constexpr int kHelpGridLines = 124;
inline constexpr ControlDesc kHelpCloseButton{control::nameOf(control::kButton10), ControlKind::PushButton, "閉じる", 510, 210,
                                              78, 30, kBlack, kWhite};

enum class MenuKind { Popup, Item, Separator };

struct MenuEntry {
  int level;  // 0 on the bar, 1 in a bar menu, 2 in a submenu
  MenuKind kind;
  std::string caption;  // "&" marks the access key
  std::string name;
  int command = 0;  // 0 for popups and separators
};

// The menu item of the settings dialog, under "その他(&V)".
inline constexpr std::string_view kSettingsItem = "SETTINGS";
// The menu item that saves the current practice as an audio file, under "ﾌｧｲﾙ(&F)".
inline constexpr std::string_view kSaveAudioItem = "SAVEAUDIO";
// The statistics window's item, under "その他(&V)", served by the desktop too.
inline constexpr std::string_view kStatisticsItem = "STATS";

// The menu bar FORMMENU, depth first: a popup is followed by its entries one level deeper.
const std::vector<MenuEntry>& mainMenu();

// Whether MainForm has a control of this exact name (or is itself so named); whether the menu
// bar has an entry of this exact name.
bool hasMainFormControl(std::string_view name);
bool hasMenuEntry(std::string_view name);

}  // namespace tambril::layout
