// The speed box: Enter applies the typed speed as the button beside it does, and a speed the
// trainer refuses is explained by a tool tip that gives the range.

#include <QAbstractButton>
#include <QLineEdit>
#include <QToolTip>

#include "platform/qt/speed_box.h"
#include "qt_test_support.h"

namespace tambril::qt::testing {
namespace {

// Types into the speed box of a shown and active main window and looks at two results: the command
// that reaches the inbox and the tool tip on the screen. The box itself posts the button's command
// for any text, good or bad, and a refusal shows only as the tip with the range. The unit and
// range come from a scale shared by the whole program, so a test that changes it has to reset it.
class SpeedBoxTest : public HostTest {
 protected:
  void SetUp() override {
    showWindow();
    host.activateMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.mainWindow()));
  }
  QLineEdit& box() { return *qobject_cast<QLineEdit*>(control("Edit1")); }
  // The tip of the case before goes at once, not after its fading delay.
  static void hideToolTip() {
    // QTipLabel is Qt's private tool tip widget, so it can be found only by its class name.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->inherits("QTipLabel")) w->hide();
  }
  static bool rangeShown() { return QToolTip::isVisible() && QToolTip::text() == speedRangeHint(); }
};

TEST_F(SpeedBoxTest, EnterAppliesTheTypedSpeedAndARefusedOneShowsTheRange) {
  EXPECT_EQ(speedRangeHint(), "速度は 23～181 (字/分) で入力してください");
  struct Case { const char* typed; bool refused; };
  // Both ends of the range, 23 and 181, are accepted and their neighbours 22 and 182 refused; a
  // leading space does no harm.
  for (const Case& c : {Case{"120", false}, Case{" 23", false}, Case{"181", false}, Case{"22", true},
                        Case{"182", true}, Case{"abc", true}, Case{"", true}}) {
    SCOPED_TRACE(c.typed);
    hideToolTip();
    // The inbox gathers over all cases, so the comparison below needs it empty.
    inbox.commands.clear();
    host.setFocus(control::kEdit1);
    box().setText(QString::fromUtf8(c.typed));
    QTest::keyClick(&box(), Qt::Key_Return);
    host.pumpEvents();
    EXPECT_EQ(inbox.commands, std::vector<std::string>{"BUTTON3_ON"});
    // The Return key is used up by the box and must not also arrive as a typed key.
    EXPECT_TRUE(inbox.keys.empty());
    EXPECT_EQ(rangeShown(), c.refused);
  }
}

TEST_F(SpeedBoxTest, TheButtonItselfExplainsARefusedSpeedToo) {
  hideToolTip();
  box().setText("300");
  QTest::mouseClick(qobject_cast<QAbstractButton*>(control("Button3")), Qt::LeftButton);
  EXPECT_EQ(inbox.commands, std::vector<std::string>{"BUTTON3_ON"});
  EXPECT_TRUE(rangeShown());
}

TEST_F(SpeedBoxTest, ItsToolTipGivesTheShownSpeedInWordsPerMinute) {
  const QString range = "速度 23～181 (字/分)。Enter で決定";
  struct Case { const char* shown; QString tip; };
  // The figures fit a factor of 0.14: 100 x 0.14 = 14.0 and 181 x 0.14 = 25.34, shown as 25.3.
  // Text that is no speed in the range gets no second line.
  for (const Case& c : {Case{"  100", range + "\n約 14.0 WPM (PARIS)"}, Case{" 23", range + "\n約 3.2 WPM (PARIS)"},
                        Case{" 181", range + "\n約 25.3 WPM (PARIS)"}, Case{"300", range}, Case{"abc", range}}) {
    SCOPED_TRACE(c.shown);
    host.setText(control::kEdit1, c.shown);  // as the core writes it
    EXPECT_EQ(box().toolTip(), c.tip);
  }
}

TEST_F(SpeedBoxTest, ADisabledSpeedBoxAppliesNothing) {
  // Only the button is disabled, and Enter in the box must follow it.
  host.setEnabled(control::kButton3, false);
  host.setFocus(control::kEdit1);
  box().setText("120");
  QTest::keyClick(&box(), Qt::Key_Return);
  EXPECT_TRUE(inbox.commands.empty());
}

TEST_F(SpeedBoxTest, TheRangeAndTipFollowTheUnitAndRangeOfTheSettings) {
  struct Case {
    morse::SpeedScale scale;
    const char* hint;
    const char* shown;
    const char* tipEnd;
  };
  // With WPM as the unit the conversion runs backwards: 20 / 0.14 = 142.9, shown as 143.
  for (const Case& c : {Case{{true, true}, "速度は 5～60 (WPM) で入力してください", "  20", "\n約 143 字/分"},
                        Case{{true, false}, "速度は 3.2～25.5 (WPM) で入力してください", "  14.3", "\n約 102 字/分"},
                        Case{{false, true}, "速度は 36～428 (字/分) で入力してください", "  400", "\n約 56.0 WPM (PARIS)"}}) {
    SCOPED_TRACE(c.hint);
    // The function refers to c, so it is good only for this round; the next round or the reset
    // after the loop replaces it.
    setSpeedBoxScale([&c] { return c.scale; });
    EXPECT_EQ(speedRangeHint(), c.hint);
    EXPECT_TRUE(speedBoxTip(c.shown).endsWith(QString::fromUtf8(c.tipEnd))) << speedBoxTip(c.shown).toStdString();
  }
  setSpeedBoxScale({});
  EXPECT_EQ(speedRangeHint(), "速度は 23～181 (字/分) で入力してください");
}

}  // namespace
}  // namespace tambril::qt::testing
