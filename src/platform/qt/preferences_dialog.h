#pragma once
// The settings dialog "設定": one control per row of the preferences table, in groups, OK and
// Cancel. Every control has an access key, and the tab order is the table's, so the dialog is
// worked from the keyboard alone.

#include <QDialog>
#include <vector>

#include "app/preferences.h"

class QWidget;

namespace tambril::qt {

class PreferencesDialog final : public QDialog {
  Q_OBJECT

 public:
  PreferencesDialog(const Preferences& current, QWidget* parent);
  // What the controls show now.
  Preferences chosen() const;

 private:
  Preferences start_;
  std::vector<QWidget*> controls_;  // in the order of preferenceFields()
};

}  // namespace tambril::qt
