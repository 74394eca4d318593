// The dialog of a practice's choices: built from the fields, shown with their values, answering
// with what the user left, or nothing when cancelled.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "qt_test_support.h"
#include "text/sjis.h"

namespace tambril::qt::testing {
namespace {

using PracticeChoicesTest = HostTest;

// Answers the choices dialog from inside: whenDialogOpens() registers a callback, and askChoices()
// then opens the dialog and returns once the callback has accepted or rejected it. What the
// callback sees is copied into locals and checked afterwards. A field's index here gives both its
// control's name, Choice0 to Choice2, and its place in the answer.
const std::vector<Choice> kFields{
    Choice::toggle(text::sjis("速度を固定する"), 1),
    Choice::number(text::sjis("速度の増減 (WPM)"), 2, 1, 10),
    Choice::oneOf(text::sjis("練習の長さ"), 0, {text::sjis("コール数"), text::sjis("分")}),
};

TEST_F(PracticeChoicesTest, ShowsEachFieldWithItsValueAndAnswersWhatTheUserLeft) {
  QString title, toggle, comboItems;
  int spinValue = 0, spinMaximum = 0;
  bool hasHelp = false;
  whenDialogOpens<QDialog>([&](QDialog* dialog) {
    title = dialog->windowTitle();
    auto* box = dialog->findChild<QCheckBox*>("Choice0");
    auto* spin = dialog->findChild<QSpinBox*>("Choice1");
    auto* combo = dialog->findChild<QComboBox*>("Choice2");
    // Rejecting lets askChoices() return, so a missing control shows up as failed checks below and
    // not as a null dereference.
    if (!box || !spin || !combo) return dialog->reject();
    toggle = box->isChecked() ? box->text() : QString();
    spinValue = spin->value();
    spinMaximum = spin->maximum();
    comboItems = combo->itemText(0) + "," + combo->itemText(1);
    hasHelp = dialog->findChild<QPushButton*>("AdditionsHelpButton") != nullptr;
    box->setChecked(false);
    spin->setValue(99);  // beyond its range: held at 10
    combo->setCurrentIndex(1);
    dialog->accept();
  });
  const std::optional<std::vector<int>> values = host.askChoices(text::sjis("コールサイン練習"), kFields);
  EXPECT_EQ(title, "コールサイン練習");
  EXPECT_EQ(toggle, "速度を固定する");
  EXPECT_EQ(spinValue, 2);
  EXPECT_EQ(spinMaximum, 10);
  EXPECT_EQ(comboItems, "コール数,分");
  EXPECT_TRUE(hasHelp) << "the help document's section of the practice";
  ASSERT_TRUE(values);
  // Unchecked gives 0, 99 is held at 10, and the second combo entry gives its index 1.
  EXPECT_EQ(*values, (std::vector<int>{0, 10, 1}));

  whenDialogOpens<QDialog>([](QDialog* dialog) { dialog->reject(); });
  // Cancelling must give no list at all, which differs from a list of the unchanged values.
  EXPECT_EQ(host.askChoices(text::sjis("コールサイン練習"), kFields), std::nullopt);
}

}  // namespace
}  // namespace tambril::qt::testing
