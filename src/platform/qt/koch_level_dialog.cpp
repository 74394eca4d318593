/*
 * Runs a modal dialog around a spin box and returns the level left in it. The step-back and
 * restart buttons only change the number in the box, which the learner can still edit. Just the
 * start and cancel buttons end the event loop, and only a start yields a value.
 */
#include "platform/qt/koch_level_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/qt/additions_help.h"

namespace tambril::qt {

std::optional<int> askKochLevel(QWidget* parent, const QString& caption, const QString& summary, int level,
                                int lowest, int highest) {
  QDialog dialog(parent);
  dialog.setObjectName("KochLevelDialog");
  dialog.setWindowTitle(caption);
  auto* layout = new QVBoxLayout(&dialog);
  auto* shown = new QLabel(summary, &dialog);
  shown->setObjectName("KochSummary");
  shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(shown);

  auto* form = new QFormLayout;
  auto* chosen = new QSpinBox(&dialog);
  chosen->setObjectName("KochLevel");
  // The range comes before the value, which would otherwise be limited by the spin box's default
  // range of 0 to 99. A level outside lowest to highest is moved to the nearer end.
  chosen->setRange(lowest, highest);
  chosen->setValue(level);
  chosen->setSuffix(QStringLiteral(" 文字"));
  form->addRow(QStringLiteral("練習するレベル(&L):"), chosen);
  layout->addLayout(form);

  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* start = buttons->addButton(QStringLiteral("始める"), QDialogButtonBox::AcceptRole);
  start->setObjectName("KochStart");
  start->setDefault(true);
  // An ActionRole button emits neither accepted nor rejected, so the dialog stays open after a
  // click.
  QPushButton* back = buttons->addButton(QStringLiteral("1つ戻る(&B)"), QDialogButtonBox::ActionRole);
  back->setObjectName("KochStepBack");
  back->setEnabled(level > lowest);
  QPushButton* restart = buttons->addButton(QStringLiteral("最初から(&R)"), QDialogButtonBox::ActionRole);
  restart->setObjectName("KochRestart");
  buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  buttons->addButton(additionsHelpButton(&dialog, QStringLiteral("Koch")), QDialogButtonBox::HelpRole);
  // Counts from the level the dialog opened with, not from the box: opened at 12, it gives 11
  // however often it is pressed.
  QObject::connect(back, &QPushButton::clicked, &dialog, [chosen, level] { chosen->setValue(level - 1); });
  QObject::connect(restart, &QPushButton::clicked, &dialog, [chosen, lowest] { chosen->setValue(lowest); });
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  chosen->setFocus();
  // Closing the dialog by Esc or its close box also counts as rejected.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return chosen->value();
}

}  // namespace tambril::qt
