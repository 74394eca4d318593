// MainForm as laid out: every control with its kind, caption, place, colours, font and state,
// routed to its handler; the navy client area; radio buttons and check boxes that only the core
// sets.

#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "qt_test_support.h"
#include "text/sjis.h"
#include "formats/window_layout.h"

namespace tambril::qt::testing {
namespace {

using layout::ControlKind;

// QAbstractButton covers push buttons, radio buttons and check boxes in one cast. A widget of no
// known kind gives a text that matches no caption, so a comparison fails visibly instead of
// passing on an empty string.
QString captionOf(QWidget* w) {
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  return "<unknown kind>";
}

// The casts also accept subclasses, so the window may build its controls from classes derived from
// the Qt ones. The switch has no default, which lets a compiler warn when a kind is added and not
// handled here.
bool hasKind(QWidget* w, ControlKind kind) {
  switch (kind) {
    case ControlKind::PushButton: return qobject_cast<QPushButton*>(w);
    case ControlKind::RadioButton: return qobject_cast<QRadioButton*>(w);
    case ControlKind::CheckBox: return qobject_cast<QCheckBox*>(w);
    case ControlKind::GroupBox: return qobject_cast<QGroupBox*>(w);
    case ControlKind::EditBox: return qobject_cast<QLineEdit*>(w);
    case ControlKind::Label: return qobject_cast<QLabel*>(w);
  }
  return false;
}

// The palette roles each kind paints its text and background with.
std::pair<QPalette::ColorRole, QPalette::ColorRole> rolesOf(ControlKind kind) {
  // Push buttons and edit boxes have palette roles of their own; labels, group boxes, radio
  // buttons and check boxes share the window's roles. Asking for the wrong role would compare a
  // colour the control does not paint with.
  if (kind == ControlKind::PushButton) return {QPalette::ButtonText, QPalette::Button};
  if (kind == ControlKind::EditBox) return {QPalette::Text, QPalette::Base};
  return {QPalette::WindowText, QPalette::Window};
}

// Each rectangle is grown by one pixel on every side, so sampled points keep clear of the edges: a
// control at x 10 with width 20 covers 10 to 29 and rules out 9 to 30.
bool inAnyControl(const QPoint& p) {
  for (const layout::ControlDesc& desc : layout::mainFormControls())
    if (QRect(desc.x, desc.y, desc.width, desc.height).adjusted(-1, -1, 1, 1).contains(p)) return true;
  return false;
}

using MainWindowTest = HostTest;

TEST_F(MainWindowTest, EveryControlIsBuiltAsLaidOutInCreationOrder) {
  const auto descs = layout::mainFormControls();
  ASSERT_EQ(descs.size(), 33u);
  // Has to stop the test when it fails, since the loop indexes the window's controls by the
  // layout's positions. The same index must give the same control, which is what fixes the
  // creation order.
  ASSERT_EQ(host.mainWindow().controls().size(), descs.size());
  for (size_t i = 0; i < descs.size(); ++i) {
    const layout::ControlDesc& desc = descs[i];
    // The length goes along with the pointer, so the conversion does not depend on a terminating
    // null.
    const QString name = QString::fromUtf8(desc.name.data(), qsizetype(desc.name.size()));
    SCOPED_TRACE(name.toStdString());
    QWidget* w = host.mainWindow().controls()[i];
    EXPECT_EQ(w->objectName(), name);
    EXPECT_EQ(control(desc.name), w);
    EXPECT_TRUE(hasKind(w, desc.kind));
    EXPECT_EQ(captionOf(w), QString::fromUtf8(desc.caption.data(), qsizetype(desc.caption.size())));
    EXPECT_EQ(w->parentWidget(), &host.mainWindow().clientArea());
    EXPECT_EQ(w->geometry(), QRect(desc.x, desc.y, desc.width, desc.height));
    const auto [textRole, backRole] = rolesOf(desc.kind);
    // The colours of the enabled control (Edit2 starts disabled).
    EXPECT_EQ(w->palette().color(QPalette::Active, textRole), QColor::fromRgb(desc.textColor));
    // fromRgb ignores the alpha part of the number, so a layout colour written without one still
    // compares as opaque.
    EXPECT_EQ(w->palette().color(QPalette::Active, backRole), QColor::fromRgb(desc.backColor));
    EXPECT_EQ(w->isEnabled(), name != "Edit2");
    if (auto* button = qobject_cast<QPushButton*>(w)) {
      // One default button in the whole form: Button2 must have the mark and every other push
      // button must lack it.
      EXPECT_EQ(button->isDefault(), name == "Button2");
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
      EXPECT_EQ(label->wordWrap(), name == "Text10");
    }
  }
}

TEST_F(MainWindowTest, CaptionsWithTheirBlanksAndHalfWidthKana) {
  // The blanks belong to the captions: two between the characters of Button1, one in front of the
  // text of Button3. The comparison is exact, so trimming or collapsing them fails here.
  const std::map<std::string, QString> expected{
      {"Button1", "実  行"}, {"Button2", "終  了"}, {"Button9", "再  度"},
      {"Button3", " 速度 約(字/分) :"}, {"Button4", " 音程 ( Hz) :"}, {"Group1", "ﾓｰﾄﾞ"},
      {"Text3", " 時間:"}, {"Button5", "▲"}, {"Button8", "▼"}};
  for (const auto& [name, caption] : expected) EXPECT_EQ(captionOf(control(name)), caption) << name;
}

TEST_F(MainWindowTest, BigDisplayUsesTheGothicFontAndEveryCaptionFindsItsGlyphs) {
  const QFont big = control("Text10")->font();
  // families() returns the list that was asked for, not the font that was found, so this holds on
  // a machine without the first family; IPAGothic is the fallback further down the list.
  EXPECT_EQ(big.families().value(0), QString("ＭＳ ゴシック"));
  EXPECT_TRUE(big.families().contains("IPAGothic"));
  EXPECT_EQ(big.pointSize(), 14);
  EXPECT_TRUE(big.fixedPitch());
  EXPECT_EQ(host.bigTextFontSize(), 14);

  // Without a Japanese font the captions would be empty boxes: some family of each control's
  // list must hold every character of its caption.
  for (QWidget* w : host.mainWindow().controls()) {
    // Whole code points, so a character outside the 16-bit range is looked up once and not as two
    // surrogate halves.
    for (char32_t c : captionOf(w).toUcs4()) {
      bool found = false;
      for (const QString& family : w->font().families()) {
        QFont single(family);
        // Qt silently substitutes another font for a missing family. Comparing the resolved name
        // with the requested one keeps the substitute's glyphs from counting for a family that is
        // not installed.
        if (QFontInfo(single).family() == family && QFontMetrics(single).inFontUcs4(c)) found = true;
      }
      EXPECT_TRUE(found) << w->objectName().toStdString() << " U+" << std::hex << uint32_t(c);
    }
  }
}

TEST_F(MainWindowTest, ControlsStayPutAndTheRestIsNavyWhenMaximizedOrResized) {
  showWindow();
  for (bool maximize : {true, false}) {
    if (maximize) host.showMaximized();
    else host.mainWindow().showNormal(), host.mainWindow().resize(1000, 700);
    // Lets the pending resize events run, so the image is taken at the new size.
    QTest::qWait(0);
    const QImage image = host.mainWindow().clientArea().grab().toImage();
    for (const layout::ControlDesc& desc : layout::mainFormControls())
      EXPECT_EQ(control(desc.name)->geometry(), QRect(desc.x, desc.y, desc.width, desc.height));
    int sampled = 0;
    // A coarse grid instead of every pixel: an area of 1000 by 700 gives at most 91 columns and
    // 100 rows of points, less those on controls.
    for (int y = 0; y < image.height(); y += 7)
      for (int x = 0; x < image.width(); x += 11)
        if (!inAnyControl(QPoint(x, y))) {
          // An assertion, so the first wrong pixel ends the test instead of thousands of them
          // reporting one by one.
          ASSERT_EQ(image.pixelColor(x, y), QColor(0x00, 0x00, 0x80)) << x << "," << y;
          ++sampled;
        }
    // Without this the test would pass on an empty image, or if the controls covered every point.
    EXPECT_GT(sampled, 1000);
  }
}

TEST_F(MainWindowTest, TheRestoredWindowShowsEveryControlWhole) {
  showWindow();
  host.mainWindow().showNormal();
  QTest::qWait(0);
  // The client area's own rectangle starts at 0,0, the same origin the layout's places are
  // measured from.
  const QRect client = host.mainWindow().clientArea().rect();
  for (const layout::ControlDesc& desc : layout::mainFormControls())
    EXPECT_TRUE(client.contains(QRect(desc.x, desc.y, desc.width, desc.height))) << desc.name;
}

// The layout gives outer sizes; the frame is the one the window system really draws.
TEST_F(MainWindowTest, RestoredWindowsHaveTheLayoutsOuterPlaceAndSize) {
  showWindow();
  host.openHelpWindow({"a"});
  ASSERT_TRUE(QTest::qWaitForWindowExposed(host.helpWindow()));
  // A height of 0 means that the height is not checked: for the main window the place and the
  // outer width are compared, for the help window the height as well.
  const std::pair<QWidget*, QRect> windows[] = {{&host.mainWindow(), QRect(68, 75, 648, 0)},
                                                {host.helpWindow(), QRect(29, 232, 626, 305)}};
  for (const auto& [window, outer] : windows) {
    SCOPED_TRACE(window->objectName().toStdString());
    // Makes sure a frame is there at all; without one the outer and inner sizes would agree and
    // the checks below would prove nothing about it.
    EXPECT_GT(window->frameGeometry().width(), window->width());  // the test platform draws a frame
    const int width = outer.width();  // clang 14 captures no structured binding
    // The window system may report the frame some time after the window is shown, so the width is
    // waited for, and the place and height are read after that.
    EXPECT_TRUE(QTest::qWaitFor([window = window, width] { return window->frameGeometry().width() == width; }))
        << window->frameGeometry().width();
    EXPECT_EQ(window->frameGeometry().topLeft(), outer.topLeft());
    if (outer.height() > 0) {
      EXPECT_EQ(window->frameGeometry().height(), outer.height());
    }
  }
}

// The palette test sees the colour that is set; this one reads a pixel that was really painted. In
// an image 100 wide the sampled column is 97.
TEST_F(MainWindowTest, LabelsRadioButtonsAndCheckBoxesFillTheirBoxWithTheirBackground) {
  showWindow();
  for (const layout::ControlDesc& desc : layout::mainFormControls()) {
    if (desc.kind != ControlKind::Label && desc.kind != ControlKind::RadioButton &&
        desc.kind != ControlKind::CheckBox)
      continue;
    const QImage image = control(desc.name)->grab().toImage();
    // Inside the border, at the lower right, away from any text.
    EXPECT_EQ(image.pixelColor(image.width() - 3, image.height() - 3), QColor::fromRgb(desc.backColor))
        << desc.name;
  }
}

// Every push button, radio button and check box reaches its handler; a click on the other
// controls makes no command.
TEST_F(MainWindowTest, ClicksReachTheirHandlers) {
  // A control missing from this table is expected to make no command, so a new button has to be
  // entered here with its handler.
  const std::map<std::string, std::string> handlers{
      {"Button1", "BUTTON1_ON"}, {"Button2", "BUTTON2_ON"}, {"Button3", "BUTTON3_ON"}, {"Button4", "BUTTON4_ON"},
      {"Button5", "BUTTON5_ON"}, {"Button6", "BUTTON6_ON"}, {"Button7", "BUTTON7_ON"}, {"Button8", "BUTTON8_ON"},
      {"Button9", "BUTTON9_ON"}, {"Radio1", "ENG_ON"},      {"Radio2", "JAP_ON"},      {"Radio3", "AUT_ON"},
      {"Radio4", "MAN_ON"},      {"Check1", "CHECK1_ON"},   {"Check2", "CHECK2_ON"},   {"Check3", "CHECK3_ON"}};
  showWindow();
  // Edit2 starts disabled; enabled, it shows that a click on a working edit box makes no command
  // either.
  host.setEnabled(control::kEdit2, true);
  for (const layout::ControlDesc& desc : layout::mainFormControls()) {
    SCOPED_TRACE(std::string(desc.name));
    // Emptied for each control, so the comparison sees this click alone and also fails when one
    // click makes two commands.
    inbox.commands.clear();
    QWidget* w = control(desc.name);
    // Through the window system, so a group box lying over its buttons must let the click through.
    QTest::mouseClick(host.mainWindow().windowHandle(), Qt::LeftButton, {},
                      w->mapTo(&host.mainWindow(), desc.kind == ControlKind::GroupBox
                                                       ? QPoint(2, 2)  // clear of what it frames
                                                       : QPoint(6, desc.height / 2)));
    // The click enters at the window, not at the control, so its events are worked off before the
    // inbox is read.
    host.pumpEvents();
    auto it = handlers.find(std::string(desc.name));
    if (it == handlers.end()) EXPECT_TRUE(inbox.commands.empty());
    else EXPECT_EQ(inbox.commands, std::vector<std::string>{it->second});
  }
}

TEST_F(MainWindowTest, DisabledControlsMakeNoCommand) {
  showWindow();
  host.setEnabled(control::kButton1, false);
  QTest::mouseClick(control("Button1"), Qt::LeftButton);
  EXPECT_TRUE(inbox.commands.empty());
  // The same click must work once the button is enabled again, which shows that the empty inbox
  // before came from the disabling and not from a click that missed.
  host.setEnabled(control::kButton1, true);
  QTest::mouseClick(control("Button1"), Qt::LeftButton);
  EXPECT_EQ(inbox.commands, std::vector<std::string>{"BUTTON1_ON"});
}

// Pixels near the colour: text is drawn antialiased, its core keeps the colour.
int pixelsNear(const QImage& image, const QColor& c) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor p = image.pixelColor(x, y);
      // The largest difference of the three channels decides: against black, a pixel of 50,50,50
      // is near and one of 70,0,0 is not. The comparison adds 1 or 0 to the count.
      n += std::max({std::abs(p.red() - c.red()), std::abs(p.green() - c.green()), std::abs(p.blue() - c.blue())}) < 64;
    }
  return n;
}

// Their colours are for the enabled control: disabled, the text is grayed as on any desktop.
TEST_F(MainWindowTest, DisabledPushButtonsAndEditBoxesLookDisabled) {
  showWindow();
  // The edit boxes need some text, or the enabled image would hold no pixel in the text colour to
  // count.
  host.setText(control::kEdit1, "  100");
  host.setText(control::kEdit2, "  698");
  for (const layout::ControlDesc& desc : layout::mainFormControls()) {
    if (desc.kind != ControlKind::PushButton && desc.kind != ControlKind::EditBox) continue;
    SCOPED_TRACE(std::string(desc.name));
    QWidget* w = control(desc.name);
    const QColor text = QColor::fromRgb(desc.textColor), back = QColor::fromRgb(desc.backColor);
    w->setEnabled(true);
    const QImage enabled = w->grab().toImage();
    w->setEnabled(false);
    const QImage disabled = w->grab().toImage();
    EXPECT_GT(pixelsNear(enabled, text), 0);
    // Not a single pixel may stay near the enabled colour, so the gray of disabled text must
    // differ from it by at least 64 in some channel.
    EXPECT_EQ(pixelsNear(disabled, text), 0);
    // Taken in the middle near the top edge, above the text: the background has to change too, not
    // just the letters.
    EXPECT_NE(disabled.pixelColor(disabled.width() / 2, 3), back);
  }
}

TEST_F(MainWindowTest, RadioButtonsAndCheckBoxesShowOnlyWhatTheCoreSets) {
  showWindow();
  for (const control::Id name : {control::kRadio1, control::kRadio2, control::kRadio3, control::kRadio4,
                                 control::kCheck1, control::kCheck2, control::kCheck3}) {
    SCOPED_TRACE(control::nameOf(name));
    auto* button = qobject_cast<QAbstractButton*>(control(name));
    // Both states are tried, since a click that cleared a button would go unnoticed on one already
    // off, and a click that set it on one already on.
    for (bool on : {false, true}) {
      host.setChecked(name, on);
      QTest::mouseClick(button, Qt::LeftButton);
      EXPECT_EQ(button->isChecked(), on);
    }
  }
  // The pairs are independent of each other, and the core sets each button of a pair.
  host.setChecked(control::kRadio3, true);
  // Qt makes radio buttons with the same parent exclusive by default, and all four share the
  // client area. Unless that is turned off, checking Radio1 would clear Radio3.
  host.setChecked(control::kRadio1, true);
  host.setChecked(control::kRadio2, false);
  EXPECT_TRUE(qobject_cast<QAbstractButton*>(control("Radio3"))->isChecked());
  EXPECT_TRUE(qobject_cast<QAbstractButton*>(control("Radio1"))->isChecked());
  host.setChecked(control::kRadio2, true);
  // Radio1 stays on although its partner was just set: the host clears nothing by itself, so the
  // core has to switch off one button of a pair when it sets the other.
  EXPECT_TRUE(qobject_cast<QAbstractButton*>(control("Radio1"))->isChecked());
}

TEST_F(MainWindowTest, TextsCrossAsShiftJis) {
  // The host's side of each call is Shift-JIS bytes, the widget's side is a QString; the lines
  // below check the conversion in both directions.
  host.setText(control::kText10, text::sjis("ｱｲｳ 漢字 ABC"));
  EXPECT_EQ(qobject_cast<QLabel*>(control("Text10"))->text(), QString("ｱｲｳ 漢字 ABC"));
  host.setText(control::kText9, text::sjis("小文字の名前"));
  EXPECT_EQ(qobject_cast<QLabel*>(control("text9"))->text(), QString("小文字の名前"));  // names in any case
  host.setText(control::kText10, "ONE\rTWO");  // the core's line break
  EXPECT_EQ(qobject_cast<QLabel*>(control("Text10"))->text(), QString("ONE\nTWO"));
  // Full-width digits, a half-width kana and leading blanks typed by the user must come back
  // unchanged: the host neither narrows nor trims them.
  qobject_cast<QLineEdit*>(control("Edit1"))->setText("  １２０ｱ");
  EXPECT_EQ(host.text(control::kEdit1), text::sjis("  １２０ｱ"));
  host.setText(control::kButton1, text::sjis("中  止"));
  EXPECT_EQ(host.text(control::kButton1), text::sjis("中  止"));
  host.setTitle(text::sjis(" TAMBRIL for Windows  JAPANESE version"));
  EXPECT_EQ(host.mainWindow().windowTitle(), QString(" TAMBRIL for Windows  JAPANESE version"));
}

TEST_F(MainWindowTest, BigDisplayFontSizeAndWholeFont) {
  host.setBigTextFontSize(36);
  EXPECT_EQ(host.bigTextFontSize(), 36);
  // Setting the size alone must leave the family list as it was.
  EXPECT_EQ(control("Text10")->font().families().value(0), QString("ＭＳ ゴシック"));
  // Replaces the whole font. The three true flags come out as bold, italic and underline, the
  // false one as no strikeout, and the size read back afterwards is the new 20.
  host.setBigTextFont({"IPAGothic", 20, true, true, true, false});
  const QFont font = control("Text10")->font();
  EXPECT_EQ(font.families().value(0), QString("IPAGothic"));
  EXPECT_EQ(font.pointSize(), 20);
  EXPECT_EQ(font.weight(), QFont::Bold);
  EXPECT_TRUE(font.italic());
  EXPECT_TRUE(font.underline());
  EXPECT_FALSE(font.strikeOut());
  EXPECT_EQ(host.bigTextFontSize(), 20);
}

TEST_F(MainWindowTest, FocusGoesToTheControlOrToTheWindow) {
  showWindow();
  host.activateMainWindow();
  // Qt reports no focus widget while none of the program's windows is active, so activation has to
  // be complete before the focus is checked.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&host.mainWindow()));
  host.setFocus(control::kButton1);
  EXPECT_EQ(QApplication::focusWidget(), control("Button1"));
  host.setFocus(control::kMainForm);
  // Focus on the form means its client area, not the window widget around it.
  EXPECT_EQ(QApplication::focusWidget(), &host.mainWindow().clientArea());
}

TEST_F(MainWindowTest, ClosingTheWindowTellsTheInboxOnce) {
  showWindow();
  host.mainWindow().close();
  // The user may ask to close more than once; the core must still hear of it a single time.
  host.mainWindow().close();
  EXPECT_EQ(inbox.closings, 1);
  // Nothing the user does afterwards reaches the core.
  QTest::mouseClick(control("Button1"), Qt::LeftButton);
  EXPECT_TRUE(inbox.commands.empty());
}

}  // namespace
}  // namespace tambril::qt::testing
