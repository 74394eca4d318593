/*
 * Lays out the settings dialog from the table of preferenceFields and turns the finished controls
 * back into Preferences. The constructor walks the table once, opening a tab page when the group
 * changes and adding one check box or number box per row to controls_. chosen() walks the same
 * table again and pairs row i with controls_[i], so both loops depend on the table keeping its
 * order. The output device is not in the table; it has its own row and is read separately.
 */
#include "platform/qt/preferences_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/qt/additions_help.h"
#include "platform/qt/output_device_box.h"
#include "platform/qt/preferences_fields.h"
#include "platform/qt/screen_room.h"

namespace tambril::qt {
namespace {

// The decimals are set first because the box rounds its range and value to them: with one decimal,
// 10.26 is held as 10.3. The range precedes the value, which would otherwise be clamped to the
// default 0 to 99.99. The special text replaces only the display; value() still returns the
// minimum.
QDoubleSpinBox* numberBox(const PreferenceField& field, const Preferences& current, QWidget* parent) {
  auto* box = new QDoubleSpinBox(parent);
  box->setDecimals(field.decimals);
  box->setRange(field.minimum, field.maximum);
  box->setValue(field.value(current));
  if (field.minimumText) box->setSpecialValueText(QString::fromUtf8(field.minimumText));
  return box;
}

}  // namespace

PreferencesDialog::PreferencesDialog(const Preferences& current, QWidget* parent,
                                     const std::optional<std::vector<pulse::Sink>>& sinks)
    : QDialog(parent), start_(current) {
  setObjectName(QStringLiteral("PreferencesDialog"));
  setWindowTitle(QStringLiteral("設定"));
  auto* layout = new QVBoxLayout(this);
  // A page a group: the dialog stays small enough for a small screen, and each page has
  // access keys of its own.
  auto* pages = new QTabWidget(this);
  pages->setObjectName(QStringLiteral("PreferencePages"));
  layout->addWidget(pages);

  QFormLayout* form = nullptr;
  QFormLayout* soundForm = nullptr;
  const char* group = nullptr;
  QMap<QString, QCheckBox*> switches;
  const auto fields = preferenceFields();
  for (size_t i = 0; i < fields.size(); ++i) {
    const PreferenceField& field = fields[i];
    // Only the previous row's group is compared, so rows must stand together in the table to share
    // a page.
    if (!group || qstrcmp(group, field.group) != 0) {
      group = field.group;
      auto* page = new QWidget;
      form = new QFormLayout(page);
      pages->addTab(scrolledPage(page), QString::fromUtf8(group));
      // The table needs at least one row of this group, since soundForm is dereferenced after the
      // loop.
      if (qstrcmp(group, kSoundGroup) == 0) soundForm = form;
    }
    auto* parentBox = form->parentWidget();
    const QString key = QLatin1String(field.key);
    if (field.kind == PreferenceField::Kind::Switch) {
      auto* box = new QCheckBox(QString::fromUtf8(field.caption), parentBox);
      box->setObjectName(key);
      box->setChecked(field.isOn(current));
      form->addRow(box);
      switches.insert(key, box);
      // Rows of either kind add exactly one entry; skipping one would shift the later controls
      // against the table in chosen().
      controls_.push_back(box);
      continue;
    }
    QDoubleSpinBox* box = numberBox(field, current, parentBox);
    box->setObjectName(key);
    auto* label = new QLabel(QString::fromUtf8(field.caption), parentBox);
    label->setBuddy(box);
    auto* row = new QHBoxLayout;
    row->addWidget(box);
    if (field.note) {
      auto* note = new QLabel(field.note(box->value()), parentBox);
      note->setObjectName(key + QStringLiteral("Note"));
      connect(box, &QDoubleSpinBox::valueChanged, note, [note, show = field.note](double v) { note->setText(show(v)); });
      row->addWidget(note);
    }
    row->addStretch();
    form->addRow(label, row);
    if (field.switchKey) {
      // `switches` holds only the check boxes built so far, so a switch must come before its
      // numbers in the table, as "noise" does before "snrDb". For an unknown key the lookup gives
      // null, which the next line would dereference.
      QCheckBox* owner = switches.value(QLatin1String(field.switchKey));
      box->setEnabled(owner->isChecked());
      label->setEnabled(owner->isChecked());
      connect(owner, &QCheckBox::toggled, box, &QWidget::setEnabled);
      connect(owner, &QCheckBox::toggled, label, &QWidget::setEnabled);
    }
    controls_.push_back(box);
  }
  outputDevice_ = &addOutputDeviceRow(*soundForm, current.outputDevice, sinks);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  buttons->addButton(additionsHelpButton(this, QStringLiteral("設定")), QDialogButtonBox::HelpRole);
  layout->addWidget(buttons);
  openWithinScreen(*this);
  controls_.front()->setFocus();
}

// Starting from the preferences the dialog was opened with keeps members that have no control
// here.
Preferences PreferencesDialog::chosen() const {
  Preferences p = start_;
  const auto fields = preferenceFields();
  // In the table's order: a switch is applied before the values that belong to it.
  for (size_t i = 0; i < fields.size(); ++i) {
    // The casts rely on the constructor having chosen the widget type by the same `kind`.
    if (fields[i].kind == PreferenceField::Kind::Switch)
      fields[i].turn(p, static_cast<QCheckBox*>(controls_[i])->isChecked());
    else
      fields[i].setValue(p, static_cast<QDoubleSpinBox*>(controls_[i])->value());
  }
  p.outputDevice = chosenOutputDevice(*outputDevice_);
  return p;
}

}  // namespace tambril::qt
