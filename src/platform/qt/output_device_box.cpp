/*
 * Offers the sound outputs in a combo box and reads the choice back. An item carries the sink's
 * name as its data, empty for the default, and chosenOutputDevice reads only that data, so the
 * visible text can change freely.
 */
#include "platform/qt/output_device_box.h"

#include <QFormLayout>
#include <QLabel>
#include <algorithm>

namespace tambril::qt {

QComboBox& addOutputDeviceRow(QFormLayout& form, const std::string& current,
                              const std::optional<std::vector<pulse::Sink>>& sinks) {
  auto* box = new QComboBox(form.parentWidget());
  box->setObjectName(QStringLiteral("outputDevice"));
  box->addItem(QStringLiteral("既定"), QString());
  const std::vector<pulse::Sink> listed = sinks.value_or(std::vector<pulse::Sink>{});
  for (const pulse::Sink& sink : listed) {
    const QString name = QString::fromStdString(sink.name);
    const QString description = QString::fromStdString(sink.description);
    // One arg call fills both places, so a "%2" inside a description stays as it is. Sink "out0"
    // described as "Speakers" shows as "Speakers (out0)".
    box->addItem(description.isEmpty() || description == name ? name : QStringLiteral("%1 (%2)").arg(description, name),
                 name);
  }
  const bool offered =
      current.empty() || std::any_of(listed.begin(), listed.end(), [&](const pulse::Sink& s) { return s.name == current; });
  if (!offered) {
    const QString name = QString::fromStdString(current);
    box->addItem(QStringLiteral("%1 (見つかりません)").arg(name), name);
  }
  // The items above cover `current` in each case, so findData has a match and the box does not end
  // up with nothing selected.
  box->setCurrentIndex(box->findData(QString::fromStdString(current)));
  auto* label = new QLabel(QStringLiteral("出力先(&D)"), form.parentWidget());
  label->setBuddy(box);
  form.addRow(label, box);
  return *box;
}

std::string chosenOutputDevice(const QComboBox& box) { return box.currentData().toString().toStdString(); }

}  // namespace tambril::qt
