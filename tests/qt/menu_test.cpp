// The menu bar FORMMENU: every entry with its caption, name, command number, separators and
// submenus; items routed to their handlers; graying of "一時停止".

#include <QMenu>
#include <QMenuBar>

#include "qt_test_support.h"
#include "app/routing.h"
#include "formats/window_layout.h"

namespace tambril::qt::testing {
namespace {

using layout::MenuKind;

// Compares the window's real QActions with the table layout::mainMenu() and with fixed captions
// and numbers. Each test looks entries up by name through menuEntry(), so the name links a table
// row, its action and its handler. A triggered item ends up in inbox.commands as a handler name,
// which is checked against commandFor(). The fixture's host and inbox are shared within a test, so
// the inbox is cleared before a trigger is judged.
QString q(const std::string& s) { return QString::fromStdString(s); }

using MenuTest = HostTest;

TEST_F(MenuTest, EveryEntryAsDescribedUnderItsPopup) {
  const auto& menu = layout::mainMenu();
  // Works as a stack: open[n] is the popup that holds the entries of level n + 1, and level 0 sits
  // on the bar itself. It relies on the table listing a popup before its children.
  std::vector<QMenu*> open;  // the popup of each level
  QMenuBar* bar = host.mainWindow().menuBar();
  for (const layout::MenuEntry& entry : menu) {
    SCOPED_TRACE(entry.name);
    QAction* action = host.mainWindow().menuEntry(entry.name);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->objectName(), q(entry.name));
    EXPECT_FALSE(action->isCheckable());
    EXPECT_TRUE(action->isEnabled());
    // Drops the popups that the walk has left. After a level 2 row, a level 1 row cuts the stack
    // to one, so back() is again the bar menu's popup. A row may go only one level deeper than the
    // popup before it, or resize() would pad the stack with null pointers.
    open.resize(entry.level);
    const QList<QAction*> siblings = entry.level == 0 ? bar->actions() : open.back()->actions();
    EXPECT_TRUE(siblings.contains(action));
    EXPECT_EQ(action->isSeparator(), entry.kind == MenuKind::Separator);
    if (entry.kind != MenuKind::Separator) {
      EXPECT_EQ(action->text(), q(entry.caption));
    }
    if (entry.kind == MenuKind::Popup) {
      // An ASSERT, because a null popup on the stack would be dereferenced by the next deeper row.
      ASSERT_NE(action->menu(), nullptr);
      open.push_back(action->menu());
    } else {
      EXPECT_EQ(action->menu(), nullptr);
    }
    // toInt() gives 0 for unset data, so a row with command 0 passes whether the action stores 0
    // or nothing.
    EXPECT_EQ(action->data().toInt(), entry.command);
  }
}

TEST_F(MenuTest, TheBarAndTheNumberedRuns) {
  QStringList bar;
  for (QAction* a : host.mainWindow().menuBar()->actions()) bar << a->text();
  // List equality covers order and count as well, so an extra bar menu fails here too.
  EXPECT_EQ(bar, QStringList({"ﾌｧｲﾙ(&F)", "ﾒﾆｭｰ(&M)", "ﾓｰﾄﾞ(&O)", "言語(&L)", "割合(&R)", "間隔(&S)", "その他(&V)",
                              "一時停止"}));
  struct Expect { const char* name; const char* caption; int command; };
  // These literals do not come from the table, so a wrong edit there fails here even though the
  // table walk would still pass. Both ends of a run are given: lex0 at 274 and LEX10 at 284 span
  // eleven numbers, and NUX0 follows at 285. The list type is spelled out because nested braces
  // have no type that the loop could deduce.
  for (const Expect& e : std::initializer_list<Expect>{{"OP", "読込(&O)", 256},
                                                       {"BUTTON2", "終了(&Q)", 259},
                                                       {"SAVEAUDIO", "音声で保存(&W)...", 323},
                                                       {"TEST", "0:速度テスト (&S)", 267},
                                                       {"FONTS", "フォントの変更(&F)", 268},
                                                       {"lex0", "0(&0)", 274},
                                                       {"LEX10", "10(&M)", 284},
                                                       {"NUX0", "0(&0)", 285},
                                                       {"SYX10", "10(&M)", 306},
                                                       {"SP9", "9(&9)", 316},
                                                       {"SP10", "ﾗﾝﾀﾞﾑ(&R)", 317},
                                                       {"CW", "TAMBRIL について...", 320},
                                                       {"DUMMY3", "停止中", 321},
                                                       {"KOCH", "Koch法で学習(&H)", 326},
                                                       {"CALLSIGN", "コールサイン練習(&G)", 330},
                                                       {"WORDS", "単語と略語(&D)", 331},
                                                       {"QSO", "QSO文(&Q)", 332},
                                                       {"HEADCOPY", "ヘッドコピー(&P)", 333},
                                                       {"INSTANT", "瞬時認識(&I)", 334}}) {
    QAction* action = host.mainWindow().menuEntry(e.name);
    ASSERT_NE(action, nullptr) << e.name;
    EXPECT_EQ(action->text(), QString(e.caption)) << e.name;
    EXPECT_EQ(action->data().toInt(), e.command) << e.name;
  }
  // Submenus sit inside their bar menus.
  EXPECT_EQ(host.mainWindow().menuEntry("OPTION")->menu()->parentWidget(),
            host.mainWindow().menuEntry("Menu")->menu());
  // actions() counts separators too.
  EXPECT_EQ(host.mainWindow().menuEntry("SYMBL")->menu()->actions().size(), 11);
  // The Koch course follows the comprehensive course.
  const QList<QAction*> practice = host.mainWindow().menuEntry("Menu")->menu()->actions();
  // The + 1 demands direct neighbours: a separator is an action as well, so one placed between the
  // two courses would make the difference 2.
  EXPECT_EQ(practice.indexOf(host.mainWindow().menuEntry("KOCH")),
            practice.indexOf(host.mainWindow().menuEntry("SOUGOU")) + 1);
  EXPECT_EQ(practice.indexOf(host.mainWindow().menuEntry("CALLSIGN")),
            practice.indexOf(host.mainWindow().menuEntry("KOCH")) + 1);
  EXPECT_EQ(practice.indexOf(host.mainWindow().menuEntry("WORDS")),
            practice.indexOf(host.mainWindow().menuEntry("CALLSIGN")) + 1);
  for (const char* separator : {"FP3", "DUMMY", "DUM"})
    EXPECT_TRUE(host.mainWindow().menuEntry(separator)->isSeparator()) << separator;
}

TEST_F(MenuTest, ChoosingAnItemPostsItsHandler) {
  for (const layout::MenuEntry& entry : layout::mainMenu()) {
    if (entry.kind != MenuKind::Item) continue;
    // The inbox accumulates, so without this the comparison would also see the handlers of earlier
    // items.
    inbox.commands.clear();
    host.mainWindow().menuEntry(entry.name)->trigger();
    const std::optional<command::Id> command = commandFor(entry.name);
    if (entry.name == "DUMMY3") {
      EXPECT_FALSE(command);  // "停止中" only shows the pause
    }
    // The whole list is compared, so an item that posts twice fails. No events are pumped in
    // between, so the handler must be posted within trigger() itself. An item without a command
    // must post nothing.
    EXPECT_EQ(inbox.commands,
              command ? std::vector<std::string>{command::handlerName(*command)} : std::vector<std::string>{})
        << entry.name;
  }
  // The loop takes its expected names from the routing; these two are literal, and show that posts
  // queue up in the order chosen.
  inbox.commands.clear();
  host.mainWindow().menuEntry("BUTTON2")->trigger();
  host.mainWindow().menuEntry("lex0")->trigger();
  EXPECT_EQ(inbox.commands, (std::vector<std::string>{"BUTTON2_ON", "LEX0_ON"}));
}

TEST_F(MenuTest, PauseMenuIsGrayedAndEnabled) {
  QAction* pause = host.mainWindow().menuEntry("DUMMY2");
  host.setMenuEnabled(control::kPauseMenu, false);
  EXPECT_FALSE(pause->isEnabled());
  host.setMenuEnabled(control::kPauseMenu, true);
  EXPECT_TRUE(pause->isEnabled());
  // value(0) yields null for an empty menu, so that case fails the comparison instead of reading
  // past the end.
  EXPECT_EQ(pause->menu()->actions().value(0), host.mainWindow().menuEntry("DUMMY3"));
}

// An open menu holds the program: a step does not return while it is open.
TEST_F(MenuTest, AStepWaitsWhileAMenuIsOpen) {
  showWindow();
  QMenu* menu = host.mainWindow().menuEntry("DUMMY2")->menu();
  // popup() returns at once, unlike exec(), which would block here until the menu closed.
  menu->popup(QPoint(100, 100));
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
  bool returned = false, heldWhileOpen = false;
  // Must be set before pumpEvents(), which is expected to block until something closes the menu.
  // At 50 ms the callback runs inside that call, finds returned still false, records the hold and
  // closes the menu. If the step came back early, the callback would not have run and
  // heldWhileOpen would stay false.
  QTimer::singleShot(50, [&] {
    heldWhileOpen = !returned;
    menu->close();
  });
  host.pumpEvents();
  returned = true;
  EXPECT_TRUE(heldWhileOpen);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

}  // namespace
}  // namespace tambril::qt::testing
