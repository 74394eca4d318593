#include "platform/qt/preferences_dialog.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "platform/qt/preferences_fields.h"

namespace tambril::qt {

PreferencesDialog::PreferencesDialog(const Preferences& current, QWidget* parent)
    : QDialog(parent), start_(current) {
  setObjectName(QStringLiteral("PreferencesDialog"));
  setWindowTitle(QStringLiteral("設定"));
  auto* layout = new QVBoxLayout(this);

  for (const SwitchField& field : switchFields()) {
    auto* box = new QCheckBox(QString::fromUtf8(field.caption), this);
    box->setObjectName(QLatin1String(field.key));
    box->setChecked(current.*field.member);
    layout->addWidget(box);
    switches_.push_back(box);
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  if (!switches_.empty()) switches_.front()->setFocus();
}

Preferences PreferencesDialog::chosen() const {
  Preferences p = start_;
  const auto fields = switchFields();
  for (size_t i = 0; i < fields.size(); ++i) p.*fields[i].member = switches_[i]->isChecked();
  return p;
}

}  // namespace tambril::qt
