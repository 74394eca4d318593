// Keys of the main window into the key queue: the mapping, and the way from a key press or an
// input-method commit on a widget of the window.

#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>

#include "platform/qt/key_mapping.h"
#include "qt_test_support.h"

namespace tambril::qt::testing {
namespace {

struct KeyCase {
  const char* what;
  int key;
  Qt::KeyboardModifiers modifiers;
  QString text;
  std::string bytes;
};

TEST(KeyMapping, KeysGiveTheirQueueBytes) {
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const KeyCase cases[] = {
      {"letter", Qt::Key_A, none, "a", "a"},
      {"capital", Qt::Key_A, Qt::ShiftModifier, "A", "A"},
      {"digit on the keypad", Qt::Key_5, Qt::KeypadModifier, "5", "5"},
      {"blank", Qt::Key_Space, none, " ", " "},
      {"symbol", Qt::Key_Question, Qt::ShiftModifier, "?", "?"},
      {"Return", Qt::Key_Return, none, "\r", "\r"},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", "\r"},
      {"Esc", Qt::Key_Escape, none, "\x1b", "\x1b"},
      {"Backspace", Qt::Key_Backspace, none, "\b", "\b"},
      {"Tab", Qt::Key_Tab, none, "\t", "\t"},
      {"Right", Qt::Key_Right, none, "", "\x1c"},
      {"Left", Qt::Key_Left, none, "", "\x1d"},
      {"Up", Qt::Key_Up, none, "", "\x1e"},
      {"Down", Qt::Key_Down, none, "", "\x1f"},
      {"Home", Qt::Key_Home, none, "", "\x0b"},
      {"half-width kana", Qt::Key_unknown, none, "ｱ", "\xB1"},
      {"half-width sign", Qt::Key_unknown, none, "ﾟ", "\xDF"},
      {"kana layout: full-width katakana", Qt::Key_unknown, none, "ア", "\xB1"},
      {"voiced kana from a kana layout", Qt::Key_unknown, none, "ガ", "\xB6\xDE"},
      {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, "\x03", ""},
      {"Ctrl+Shift+A", Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, "\x01", ""},
      {"Alt+F", Qt::Key_F, Qt::AltModifier, "f", ""},
      {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, "\r", ""},
      {"Delete", Qt::Key_Delete, none, "\x7f", ""},
      {"F1", Qt::Key_F1, none, "", ""},
      {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, "", ""},
      {"a character without a one-byte form", Qt::Key_unknown, none, "漢", ""},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(keyBytes(c.key, c.modifiers, c.text), c.bytes) << c.what;
}

TEST(KeyMapping, InputMethodCommitsBecomeHalfWidthBytes) {
  EXPECT_EQ(committedBytes("か"), "\xB6");
  EXPECT_EQ(committedBytes("カタカナ"), "\xB6\xC0\xB6\xC5");
  EXPECT_EQ(committedBytes("がぱ"), "\xB6\xDE\xCA\xDF");  // voiced kana: the kana and the mark
  EXPECT_EQ(committedBytes("ヴ"), "\xB3\xDE");
  EXPECT_EQ(committedBytes("ＡＢ１"), "AB1");           // full-width letters and digits
  EXPECT_EQ(committedBytes("。「ー」"), "\xA1\xA2\xB0\xA3");
  EXPECT_EQ(committedBytes("漢か字"), "\xB6");          // no one-byte form: left out
  EXPECT_EQ(committedBytes("\n"), "");
}

class KeyRoutingTest : public HostTest {
 protected:
  void SetUp() override {
    showWindow();
    host.activateMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.mainWindow()));
  }
  void type(QWidget* w, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::sendKeyEvent(QTest::Click, w, key, text, modifiers);
  }
};

TEST_F(KeyRoutingTest, KeysOnButtonsAndTheWindowGoToTheQueueAndPressNothing) {
  host.setFocus("Button1");
  type(control("Button1"), Qt::Key_A, "a");
  type(control("Button1"), Qt::Key_unknown, "ｱ");
  type(control("Button1"), Qt::Key_C, "\x03", Qt::ControlModifier);
  host.setFocus("MainForm");
  type(&host.mainWindow().clientArea(), Qt::Key_Space, " ");
  type(&host.mainWindow().clientArea(), Qt::Key_Return, "\r");
  type(&host.mainWindow().clientArea(), Qt::Key_Escape, "\x1b");
  type(&host.mainWindow().clientArea(), Qt::Key_Home, "");
  host.pumpEvents();
  EXPECT_EQ(inbox.keys, "a\xB1 \r\x1b\x0b");
  EXPECT_TRUE(inbox.commands.empty());
}

TEST_F(KeyRoutingTest, SpaceOrReturnPressesTheFocusedButtonInsteadOfBeingAKey) {
  host.setFocus("Button1");
  type(control("Button1"), Qt::Key_Space, " ");
  type(control("Button1"), Qt::Key_Return, "\r");
  host.setFocus("Button9");
  type(control("Button9"), Qt::Key_Enter, "\r", Qt::KeypadModifier);
  host.pumpEvents();
  EXPECT_TRUE(inbox.keys.empty());
  EXPECT_EQ(inbox.commands, (std::vector<std::string>{"BUTTON1_ON", "BUTTON1_ON", "BUTTON9_ON"}));
}

TEST_F(KeyRoutingTest, AnEditBoxWithTheFocusKeepsItsKeys) {
  auto* edit = qobject_cast<QLineEdit*>(control("Edit1"));
  host.setFocus("Edit1");
  QTest::keyClicks(edit, "120");
  EXPECT_EQ(edit->text(), "120");
  // Keys the box does not use go up to the window, and still make no key.
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_TRUE(inbox.keys.empty());
  host.setFocus("Button1");
  type(control("Button1"), Qt::Key_1, "1");
  EXPECT_EQ(edit->text(), "120");
  EXPECT_EQ(inbox.keys, "1");
}

TEST_F(KeyRoutingTest, KeyReceiversAcceptInputMethodsAndTheirCommits) {
  for (const char* name : {"Button1", "Radio1", "Check1"}) {
    QWidget* w = control(name);
    EXPECT_TRUE(w->testAttribute(Qt::WA_InputMethodEnabled)) << name;
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImSurroundingText | Qt::ImCursorRectangle);
    QApplication::sendEvent(w, &query);
    EXPECT_TRUE(query.value(Qt::ImEnabled).toBool()) << name;
    EXPECT_EQ(query.value(Qt::ImSurroundingText).toString(), QString()) << name;
    EXPECT_TRUE(w->rect().contains(query.value(Qt::ImCursorRectangle).toRect())) << name;
  }
  EXPECT_TRUE(host.mainWindow().clientArea().testAttribute(Qt::WA_InputMethodEnabled));

  host.setFocus("Button1");
  QInputMethodEvent preedit("か", {});  // composing: nothing typed yet
  QApplication::sendEvent(control("Button1"), &preedit);
  EXPECT_TRUE(inbox.keys.empty());
  // The unfinished text is drawn at the lower edge of the widget it is typed into.
  const auto* shown = host.mainWindow().findChild<QLabel*>("InputMethodPreedit");
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->text(), "か");
  const QPoint edge = control("Button1")->mapTo(&host.mainWindow(), QPoint(0, control("Button1")->height() - 1));
  EXPECT_EQ(shown->pos(), edge);
  QInputMethodEvent commit;
  commit.setCommitString("がア");
  QApplication::sendEvent(control("Button1"), &commit);
  EXPECT_EQ(inbox.keys, "\xB6\xDE\xB1");
  EXPECT_FALSE(shown->isVisible());
}

TEST_F(KeyRoutingTest, CommitsIntoAnEditBoxStayThere) {
  auto* edit = qobject_cast<QLineEdit*>(control("Edit1"));
  host.setFocus("Edit1");
  QInputMethodEvent commit;
  commit.setCommitString("１２０");
  QApplication::sendEvent(edit, &commit);
  EXPECT_EQ(edit->text(), "１２０");
  EXPECT_TRUE(inbox.keys.empty());
}

// The desktop's shortcuts choose their menu items wherever the focus is in the window, and
// are never keys of the practice.
TEST_F(KeyRoutingTest, DesktopShortcutsChooseTheirItemsAndAreNoKeys) {
  struct Case { Qt::Key key; Qt::KeyboardModifiers modifiers; const char* handler; };
  const Case cases[] = {{Qt::Key_F1, Qt::NoModifier, "HLP_ON"},
                        {Qt::Key_O, Qt::ControlModifier, "OP_ON"},
                        {Qt::Key_P, Qt::ControlModifier, "PRN_ON"},
                        {Qt::Key_Q, Qt::ControlModifier, "BUTTON2_ON"}};
  for (const char* focus : {"Button1", "MainForm", "Edit1"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(focus) + " " + c.handler);
      host.setFocus(focus);
      inbox.commands.clear();
      QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
      host.pumpEvents();
      EXPECT_EQ(inbox.commands, std::vector<std::string>{c.handler});
      EXPECT_TRUE(inbox.keys.empty());
    }
  }
  // Another Ctrl combination chooses nothing and is no key either.
  host.setFocus("Button1");
  inbox.commands.clear();
  QTest::keyClick(control("Button1"), Qt::Key_W, Qt::ControlModifier);
  EXPECT_TRUE(inbox.commands.empty());
  EXPECT_TRUE(inbox.keys.empty());
}

TEST_F(KeyRoutingTest, KeysOfOtherWindowsAndOfTheMenuBarAreNotQueued) {
  host.openHelpWindow({"line"});
  ASSERT_NE(host.helpWindow(), nullptr);
  type(host.helpWindow(), Qt::Key_A, "a");
  EXPECT_TRUE(inbox.keys.empty());

  // Alt alone hands the keys to the menu bar, to walk it.
  host.activateMainWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&host.mainWindow()));
  host.setFocus("Button1");
  QTest::keyClick(control("Button1"), Qt::Key_Alt, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), host.mainWindow().menuBar());
  type(host.mainWindow().menuBar(), Qt::Key_Right, "");
  EXPECT_TRUE(inbox.keys.empty());
  type(host.mainWindow().menuBar(), Qt::Key_Escape, "\x1b");
}

}  // namespace
}  // namespace tambril::qt::testing
