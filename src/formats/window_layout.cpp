/*
 * Holds the main window's controls and its menu bar as tables a host can walk, and answers whether
 * a name occurs in them. The controls are fixed at compile time through small builders that differ
 * in kind and colours. The menu is a flat list filled once, on first use; the level of an entry
 * and its place after a popup say which menu it belongs to, so the order of the calls that fill it
 * is part of the data.
 */
#include "formats/window_layout.h"

#include <algorithm>
#include <array>

#include "formats/command_names.h"

namespace tambril::layout {
namespace {

using enum ControlKind;
constexpr Rgb kMagenta = 0xFF00FF, kBlue = 0x0000FF, kMaroon = 0x800000, kRed = 0xFF0000;

// Small builders keep the rows of the table short.
constexpr ControlDesc button(control::Id id, std::string_view caption, int x, int y, int w, int h) {
  return {control::nameOf(id), PushButton, caption, x, y, w, h, kBlack, kWhite};
}
constexpr ControlDesc onNavy(control::Id id, ControlKind kind, std::string_view caption, int x, int y, int w,
                             int h) {
  return {control::nameOf(id), kind, caption, x, y, w, h, kWhite, kNavy};
}
constexpr ControlDesc group(control::Id id, std::string_view caption, int x, int y, int w, int h) {
  return {control::nameOf(id), GroupBox, caption, x, y, w, h, kYellow, kNavy};
}
constexpr ControlDesc label(control::Id id, std::string_view caption, int x, int y, int w, int h, Rgb text,
                            Rgb back, Align align, bool bordered = false) {
  // Fills ControlDesc by position, as the other builders do. If two fields of one type, such as
  // textColor and backColor, changed places in the struct, this would still compile and swap their
  // values.
  return {control::nameOf(id), Label, caption, x, y, w, h, text, back, align, bordered};
}
constexpr ControlDesc edit(control::Id id, int x, int y, int w, int h, bool disabledAtStart) {
  // The fields after the colours are set by name, since filling them by position would mean
  // spelling out align as well.
  ControlDesc desc{control::nameOf(id), EditBox, "", x, y, w, h, kBlue, kWhite};
  desc.bordered = true;
  desc.disabledAtStart = disabledAtStart;
  return desc;
}
constexpr ControlDesc withDefault(ControlDesc desc) {
  // Changes its own copy of a finished description and returns it, which lets it wrap button()
  // inside the constant table.
  desc.defaultButton = true;
  return desc;
}
constexpr ControlDesc bigDisplay(ControlDesc desc) {
  desc.wraps = true;
  desc.font = kGothic;
  return desc;
}

// The array's size follows from its rows. Some neighbours touch without a gap, so a change to one
// moves the others: kButton3 starts at 24 and is 180 wide, kEdit1 starts at 204 and is 60 wide,
// and kButton5 and kButton6 start at 264. Those two are 18 high each, together the 36 of the edit
// box.
constexpr std::array kControls{
    button(control::kButton1, "実  行", 18, 384, 282, 30),
    withDefault(button(control::kButton2, "終  了", 486, 384, 126, 30)),
    onNavy(control::kRadio1, RadioButton, "欧文", 300, 24, 84, 18),
    onNavy(control::kRadio2, RadioButton, "和文", 300, 48, 90, 18),
    button(control::kButton3, " 速度 約(字/分) :", 24, 108, 180, 36),
    button(control::kButton4, " 音程 ( Hz) :", 300, 108, 114, 36),
    onNavy(control::kCheck1, CheckBox, "文字", 414, 24, 66, 18),
    onNavy(control::kCheck2, CheckBox, "数字", 414, 48, 60, 18),
    onNavy(control::kCheck3, CheckBox, "記号", 414, 72, 60, 18),
    label(control::kText1, "", 24, 12, 132, 24, kMagenta, kWhite, Align::Left, true),
    onNavy(control::kRadio3, RadioButton, "連続", 198, 24, 84, 18),
    onNavy(control::kRadio4, RadioButton, "停止", 198, 48, 84, 18),
    edit(control::kEdit1, 204, 108, 60, 36, false),
    edit(control::kEdit2, 414, 108, 60, 36, true),
    label(control::kText2, "", 564, 126, 36, 18, kMaroon, kWhite, Align::Right),
    group(control::kGroup1, "ﾓｰﾄﾞ", 192, 0, 96, 72),
    group(control::kGroup2, "言語", 294, 0, 102, 72),
    group(control::kGroup3, "文字種", 402, 0, 90, 96),
    label(control::kText3, " 時間:", 564, 108, 66, 18, kMaroon, kWhite, Align::Left),
    label(control::kText4, "秒", 600, 126, 30, 18, kMaroon, kWhite, Align::Center),
    group(control::kGroup4, "割合", 498, 0, 54, 114),
    label(control::kText5, "", 516, 24, 24, 24, kWhite, kNavy, Align::Right),
    label(control::kText6, "", 516, 54, 24, 24, kWhite, kNavy, Align::Right),
    label(control::kText7, "", 516, 84, 24, 24, kWhite, kNavy, Align::Right),
    group(control::kSPC, "間隔", 564, 0, 60, 72),
    label(control::kText8, "", 582, 30, 36, 30, kWhite, kNavy, Align::Center),
    label(control::kText9, "", 18, 354, 594, 18, kRed, kWhite, Align::Left, true),
    button(control::kButton9, "再  度", 318, 384, 102, 30),
    bigDisplay(label(control::kText10, "", 18, 150, 594, 204, kNavy, kWhite, Align::Left, true)),
    button(control::kButton5, "▲", 264, 108, 18, 18),
    button(control::kButton6, "▼", 264, 126, 18, 18),
    button(control::kButton7, "▲", 474, 108, 18, 18),
    button(control::kButton8, "▼", 474, 126, 18, 18),
};

using enum MenuKind;

// Appends at the end, so calls must come in display order, a popup before its entries. Popups and
// separators leave out the command and so get 0.
void add(std::vector<MenuEntry>& menu, int level, MenuKind kind, std::string caption, std::string name,
         int command = 0) {
  menu.push_back({level, kind, std::move(caption), std::move(name), command});
}

// "0(&0)" .. "9(&9)" named as the commands zero .. zero+9 (or zeroName for the first), numbered
// upwards from `first`; returns the next number.
int addDigitItems(std::vector<MenuEntry>& menu, int level, command::Id zero, int first, const std::string& zeroName = {}) {
  for (int n = 0; n <= 9; ++n) {
    std::string digit = std::to_string(n);
    std::string name = (n == 0 && !zeroName.empty()) ? zeroName : command::nameOf(command::numbered(zero, n));
    add(menu, level, Item, digit + "(&" + digit + ")", std::move(name), first + n);
  }
  return first + 10;
}

// A ratio submenu: the ten digits, then "10(&M)".
void addRatioSubmenu(std::vector<MenuEntry>& menu, std::string caption, std::string name, command::Id zero,
                     int first, const std::string& zeroName = {}) {
  // Both levels are fixed, so this fits only directly under a bar menu that is already the last
  // one in the list.
  add(menu, 1, Popup, std::move(caption), std::move(name));
  int next = addDigitItems(menu, 2, zero, first, zeroName);
  add(menu, 2, Item, "10(&M)", command::nameOf(command::numbered(zero, 10)), next);
}

std::vector<MenuEntry> buildMenu() {
  std::vector<MenuEntry> m;
  add(m, 0, Popup, "ﾌｧｲﾙ(&F)", "FILE");
  add(m, 1, Item, "読込(&O)", command::nameOf(command::kOp), 256);
  add(m, 1, Item, "表示(&D)", command::nameOf(command::kDsp), 257);
  add(m, 1, Item, "印刷(&P)", command::nameOf(command::kPrn), 258);
  // An addition: the practice saved as an audio file, served by the host like the settings.
  add(m, 1, Item, "音声で保存(&W)...", std::string(kSaveAudioItem), 323);
  add(m, 1, Separator, "", "FP3");
  add(m, 1, Item, "終了(&Q)", command::nameOf(command::kButton2), 259);

  // Numbers need not follow the display order: the items marked as additions take 325, 326 and 330
  // to 334, which leaves 260 to 267 unbroken for those around them. No command number occurs twice
  // in the whole menu, a rule a new item must keep.
  add(m, 0, Popup, "ﾒﾆｭｰ(&M)", "Menu");
  add(m, 1, Item, "1:文章 受信(&T)", command::nameOf(command::kLtxt), 260);
  add(m, 1, Item, "2:ﾗﾝﾀﾞﾑ語 受信(&R)", command::nameOf(command::kLrdm), 261);
  add(m, 1, Item, "3:文字の学習(&L)", command::nameOf(command::kLtr), 262);
  add(m, 1, Item, "4:ｷｰによる学習(&K)", command::nameOf(command::kLbk), 263);
  add(m, 1, Item, "5:ｷｰで解答(&C)", command::nameOf(command::kChk), 264);
  add(m, 1, Item, "6:強化練習(&A)", command::nameOf(command::kKyouka), 265);
  add(m, 1, Item, "苦手な文字で強化練習(&W)", command::nameOf(command::kWeakDrill), 325);  // an addition
  add(m, 1, Item, "7:総合練習(&V)", command::nameOf(command::kSougou), 266);
  add(m, 1, Item, "Koch法で学習(&H)", command::nameOf(command::kKoch), 326);  // an addition
  add(m, 1, Item, "コールサイン練習(&G)", command::nameOf(command::kCallsign), 330);  // an addition
  add(m, 1, Item, "単語と略語(&D)", command::nameOf(command::kWords), 331);  // an addition
  add(m, 1, Item, "QSO文(&Q)", command::nameOf(command::kQso), 332);  // an addition
  add(m, 1, Item, "ヘッドコピー(&P)", command::nameOf(command::kHeadCopy), 333);  // an addition
  add(m, 1, Item, "瞬時認識(&I)", command::nameOf(command::kInstant), 334);  // an addition
  add(m, 1, Separator, "", "DUMMY");
  add(m, 1, Item, "0:速度テスト (&S)", command::nameOf(command::kTest), 267);
  add(m, 1, Separator, "", "DUM");
  add(m, 1, Popup, "ｵﾌﾟｼｮﾝ(&O)...", "OPTION");
  add(m, 2, Item, "フォントの変更(&F)", command::nameOf(command::kFonts), 268);
  add(m, 2, Item, "使用文の変更(&B)", command::nameOf(command::kBun), 269);

  add(m, 0, Popup, "ﾓｰﾄﾞ(&O)", "MODE");
  add(m, 1, Item, "連続(&A)", command::nameOf(command::kAut), 270);
  add(m, 1, Item, "停止(&M)", command::nameOf(command::kMan), 271);

  add(m, 0, Popup, "言語(&L)", "LANG");
  add(m, 1, Item, "欧文(&E)", command::nameOf(command::kEng), 272);
  add(m, 1, Item, "和文(&J)", command::nameOf(command::kJap), 273);

  add(m, 0, Popup, "割合(&R)", "RATIO");
  // Each submenu uses eleven numbers, ten for the digits and one for "10(&M)", so the starts lie
  // eleven apart: 274 to 284, 285 to 295, 296 to 306. One more item in a submenu would run into
  // the numbers of the next.
  addRatioSubmenu(m, "文字(&L)...", "LETER", command::kLex0, 274, "lex0");  // the one lower-case name
  addRatioSubmenu(m, "数字(&N)...", "NUMBER", command::kNux0, 285);
  addRatioSubmenu(m, "記号(&S)...", "SYMBL", command::kSyx0, 296);

  add(m, 0, Popup, "間隔(&S)", "SPC");
  // The digits take 307 to 316 and the returned 317 goes to the last item, just below the 318 of
  // the help entry.
  int next = addDigitItems(m, 1, command::kSp0, 307);
  add(m, 1, Item, "ﾗﾝﾀﾞﾑ(&R)", command::nameOf(command::numbered(command::kSp0, 10)), next);

  add(m, 0, Popup, "その他(&V)", "VER");
  add(m, 1, Item, "説明(&H)", command::nameOf(command::kHlp), 318);
  add(m, 1, Item, "TAMBRIL について...", command::nameOf(command::kCw), 320);
  // An addition: the desktop's settings dialog, served by the host, not by a handler of the core.
  add(m, 1, Item, "設定(&T)...", std::string(kSettingsItem), 322);
  // Like the settings and audio items, this is named by a constant from the header. main() looks
  // all three up by those constants and dereferences the result, so the entries have to stay in
  // the list.
  add(m, 1, Item, "成績(&S)", std::string(kStatisticsItem), 324);

  add(m, 0, Popup, "一時停止", std::string(control::nameOf(control::kPauseMenu)));
  add(m, 1, Item, "停止中", "DUMMY3", 321);
  return m;
}

}  // namespace

std::span<const ControlDesc> mainFormControls() { return kControls; }

const std::vector<MenuEntry>& mainMenu() {
  // Built on the first call and kept until the program ends, so references into it stay valid; the
  // language guarantees a single build even when threads race.
  static const std::vector<MenuEntry> menu = buildMenu();
  return menu;
}

bool hasMainFormControl(std::string_view name) {
  // The window is not a row of kControls, so its own name needs a separate test.
  return name == kMainForm.name ||
         std::ranges::any_of(kControls, [&](const ControlDesc& c) { return c.name == name; });
}

bool hasMenuEntry(std::string_view name) {
  // Popups and separators have names too and match like items: "DUMMY" is found although it is a
  // separator with no command.
  return std::ranges::any_of(mainMenu(), [&](const MenuEntry& e) { return e.name == name; });
}

}  // namespace tambril::layout
