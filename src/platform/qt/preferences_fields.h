#pragma once
// Every choice of the settings dialog, once: its key in the settings file, its caption in the
// dialog and its member of Preferences. The store and the dialog both walk this table, so a new
// choice is a member of Preferences and a row here.

#include <span>

#include "app/preferences.h"

namespace tambril::qt {

struct SwitchField {
  const char* key;      // in the settings file
  const char* caption;  // UTF-8, "&" marks the access key
  bool Preferences::*member;
};

std::span<const SwitchField> switchFields();

}  // namespace tambril::qt
