// Form2, the help window: its layout, its lines, Button10, and its life from open to close.

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

#include "qt_test_support.h"
#include "text/sjis.h"

namespace tambril::qt::testing {
namespace {

using HelpWindowTest = HostTest;

// Ten Shift-JIS lines go in and come back as QStrings, so the decoding of kanji and half-width
// kana is checked along with the layout.
TEST_F(HelpWindowTest, ShowsTheLinesFirstAtTheTopWithItsCloseButton) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 10; ++i) lines.push_back(text::sjis("説明 " + std::to_string(i) + " ｱｲｳ"));
  host.openHelpWindow(lines);
  ASSERT_TRUE(host.helpWindowOpen());
  HelpWindow* help = host.helpWindow();
  EXPECT_EQ(help->windowTitle(), "説明");
  EXPECT_EQ(help->pos(), QPoint(29, 232));
  EXPECT_EQ(help->palette().color(QPalette::Window), QColor(Qt::white));
  ASSERT_EQ(help->grid().lines().size(), 10);
  EXPECT_EQ(help->grid().lines().front(), "説明 1 ｱｲｳ");
  EXPECT_EQ(help->grid().lines().back(), "説明 10 ｱｲｳ");
  EXPECT_TRUE(help->grid().font().fixedPitch());
  EXPECT_TRUE(help->grid().font().families().contains("IPAGothic"));
  // Room for 80 columns and 124 lines, scrolled both ways.
  const QFontMetrics metrics(help->grid().font());
  // Measured with the grid's own font, so the limit follows whatever font the platform finds; a
  // larger grid passes too.
  EXPECT_GE(help->grid().width(), 80 * metrics.horizontalAdvance('M'));
  EXPECT_GE(help->grid().height(), 124 * metrics.lineSpacing());
  auto* scroll = help->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

  auto* button = help->findChild<QPushButton*>("Button10");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "閉じる");
  EXPECT_EQ(button->geometry(), QRect(510, 210, 78, 30));
  // A child of the window itself, not of the scroll area, so the place above is in window
  // coordinates and scrolling the lines does not move the button.
  EXPECT_EQ(button->parentWidget(), help);
  button->click();
  EXPECT_EQ(inbox.commands, std::vector<std::string>{"BUTTON10_ON"});
}

// 130 lines, L0 to L129, meet 124 rows: the first 124 are kept, so L123 is last and L124 to L129
// are dropped.
TEST_F(HelpWindowTest, LinesBeyondTheGridAreNotShown) {
  std::vector<std::string> lines;
  for (int i = 0; i < 130; ++i) lines.push_back("L" + std::to_string(i));
  host.openHelpWindow(lines);
  ASSERT_EQ(host.helpWindow()->grid().lines().size(), 124);
  EXPECT_EQ(host.helpWindow()->grid().lines().front(), "L0");
  EXPECT_EQ(host.helpWindow()->grid().lines().back(), "L123");
}

TEST_F(HelpWindowTest, ClosedByTheCoreOrByItsCloseBoxThenOpenedAgain) {
  host.openHelpWindow({"a"});
  // A QPointer turns null when its object is destroyed, which tells a deleted window from one that
  // is merely hidden.
  QPointer<HelpWindow> first = host.helpWindow();
  host.closeHelpWindow();
  EXPECT_FALSE(host.helpWindowOpen());
  // No events are pumped before this check: a close by the host must delete the window at once.
  EXPECT_TRUE(first.isNull());

  host.openHelpWindow({"b"});
  QPointer<HelpWindow> second = host.helpWindow();
  ASSERT_TRUE(host.helpWindowOpen());
  second->close();  // the window's own close box
  // The host must report the help as closed right after close(), while the window object itself
  // may live until events are pumped.
  EXPECT_FALSE(host.helpWindowOpen());
  host.pumpEvents();
  EXPECT_TRUE(second.isNull());

  host.openHelpWindow({"c"});
  EXPECT_TRUE(host.helpWindowOpen());
  EXPECT_EQ(host.helpWindow()->grid().lines(), QStringList{"c"});
}

TEST_F(HelpWindowTest, AtMostOne) {
  host.openHelpWindow({"a"});
  HelpWindow* first = host.helpWindow();
  host.openHelpWindow({"b"});
  EXPECT_EQ(host.helpWindow(), first);
  // The second opening keeps the window and replaces its lines: "b" alone, not "a" and "b".
  EXPECT_EQ(first->grid().lines(), QStringList{"b"});
  int helpWindows = 0;
  // The list of top-level widgets holds hidden ones too, so a second help window that was never
  // shown would still be counted.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (dynamic_cast<HelpWindow*>(w)) ++helpWindows;
  EXPECT_EQ(helpWindows, 1);
}

// Covered by the main window, or minimized: choosing the help again brings it back, active.
TEST_F(HelpWindowTest, RaisedAndActivatedAgainWhenCoveredOrMinimized) {
  showWindow();
  host.openHelpWindow({"a"});
  HelpWindow* help = host.helpWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(help));
  for (bool minimize : {false, true}) {
    SCOPED_TRACE(minimize ? "minimized" : "covered");
    if (minimize) help->showMinimized();
    // Both passes hand activation to the main window first, so the help becoming active afterwards
    // is the work of raiseHelpWindow.
    host.activateMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.mainWindow()));
    host.raiseHelpWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(help));
    EXPECT_FALSE(help->isMinimized());
    EXPECT_EQ(host.helpWindow(), help);
  }
}

TEST_F(HelpWindowTest, EscClosesItAsItsButtonDoes) {
  showWindow();
  host.openHelpWindow({"a"});
  HelpWindow* help = host.helpWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(help));
  // With the focus on the button, Esc reaches a child of the window first and must still end as
  // the window's close command.
  help->findChild<QPushButton*>("Button10")->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(inbox.commands, std::vector<std::string>{"BUTTON10_ON"});
  EXPECT_TRUE(inbox.keys.empty());  // no key for the practice
}

TEST_F(HelpWindowTest, ClosingTheMainWindowEndsTheHelpToo) {
  showWindow();
  host.openHelpWindow({"a"});
  // No events are pumped after this, so the one closing and the end of the help must both have
  // happened by the time close() returns.
  host.mainWindow().close();
  EXPECT_EQ(inbox.closings, 1);
  EXPECT_FALSE(host.helpWindowOpen());
}

}  // namespace
}  // namespace tambril::qt::testing
