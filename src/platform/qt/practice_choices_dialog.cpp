/*
 * Asks for a list of values in one modal dialog that is put together at run time. The loop turns a
 * choice into a spin box, check box or combo box and stores a small reader that returns the
 * widget's state as an int. After OK the readers run in the order they were stored, so position n
 * of the result belongs to choice n.
 */
#include "platform/qt/practice_choices_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <functional>

#include "platform/qt/additions_help.h"
#include "platform/qt/qt_text.h"

namespace tambril::qt {

std::optional<std::vector<int>> askPracticeChoices(QWidget* parent, const QString& title,
                                                    const std::vector<Choice>& choices) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("PracticeChoices"));
  dialog.setWindowTitle(title);
  auto* form = new QFormLayout(&dialog);
  // The readers hold plain pointers to widgets the dialog owns, so they must run before `dialog`
  // goes out of scope.
  std::vector<std::function<int()>> values;
  for (size_t n = 0; n < choices.size(); ++n) {
    const Choice& choice = choices[n];
    const QString name = QStringLiteral("Choice%1").arg(n);
    switch (choice.kind) {
      case Choice::Number: {
        auto* box = new QSpinBox(&dialog);
        box->setObjectName(name);
        // The range comes before the value: a new spin box covers 0 to 99 and clamps, so 150 set
        // first would become 99.
        box->setRange(choice.minimum, choice.maximum);
        box->setValue(choice.value);
        form->addRow(fromSjis(choice.label), box);
        values.push_back([box] { return box->value(); });
        break;
      }
      case Choice::Toggle: {
        auto* box = new QCheckBox(fromSjis(choice.label), &dialog);
        box->setObjectName(name);
        box->setChecked(choice.value != 0);
        form->addRow(box);
        values.push_back([box] { return box->isChecked() ? 1 : 0; });
        break;
      }
      case Choice::OneOf: {
        auto* box = new QComboBox(&dialog);
        box->setObjectName(name);
        for (const std::string& option : choice.options) box->addItem(fromSjis(option));
        // Selected once the options are in; an empty box has no index to select, and the first
        // item added would become the current one.
        box->setCurrentIndex(choice.value);
        form->addRow(fromSjis(choice.label), box);
        values.push_back([box] { return box->currentIndex(); });
        break;
      }
    }
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("開始"));
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // The help document has a section under each practice's name.
  buttons->addButton(additionsHelpButton(&dialog, title), QDialogButtonBox::HelpRole);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  std::vector<int> out;
  for (const auto& value : values) out.push_back(value());
  return out;
}

}  // namespace tambril::qt
