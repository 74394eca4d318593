#pragma once
// The settings dialog "設定": one control per row of the preferences table, in groups, OK and
// Cancel. Every control has an access key, and the tab order is the table's, so the dialog is
// worked from the keyboard alone.

#include <QDialog>
#include <optional>
#include <vector>

#include "app/preferences.h"
#include "platform/pulse/sink_list.h"

class QComboBox;
class QWidget;

namespace tambril::qt {

class PreferencesDialog final : public QDialog {
  Q_OBJECT

 public:
  // `sinks`: the outputs offered beside the default (none when the server did not tell).
  PreferencesDialog(const Preferences& current, QWidget* parent,
                    const std::optional<std::vector<pulse::Sink>>& sinks = std::nullopt);
  // What the controls show now.
  Preferences chosen() const;

 private:
  Preferences start_;
  std::vector<QWidget*> controls_;  // in the order of preferenceFields()
  QComboBox* outputDevice_ = nullptr;
};

}  // namespace tambril::qt
