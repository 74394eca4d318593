#pragma once
// The settings dialog "設定": one control per choice of the preferences table, OK and Cancel.
// Every control has an access key, so the dialog is worked from the keyboard alone.

#include <QCheckBox>
#include <QDialog>
#include <vector>

#include "app/preferences.h"

namespace tambril::qt {

class PreferencesDialog final : public QDialog {
  Q_OBJECT

 public:
  PreferencesDialog(const Preferences& current, QWidget* parent);
  // What the controls show now.
  Preferences chosen() const;

 private:
  Preferences start_;
  std::vector<QCheckBox*> switches_;  // in the order of switchFields()
};

}  // namespace tambril::qt
