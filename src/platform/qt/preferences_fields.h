#pragma once
// Every choice of the settings dialog, once: its key in the settings file, its caption and group
// in the dialog, and how it reads and writes Preferences. The store and the dialog both walk
// this table, so a new choice is a member of Preferences and a row here.
//
// A switch is a check box. A number is a spin box with its range, in the unit the dialog shows
// (per cent, ms, 字/分); one that belongs to a switch (the SNR of the noise) is greyed while the
// switch is off, and is applied after it, so that turning a setting on gives it its values.

#include <QString>
#include <span>

#include "app/preferences.h"

namespace tambril::qt {

struct PreferenceField {
  enum class Kind { Switch, Number };
  Kind kind;
  const char* key;      // in the settings file
  const char* caption;  // UTF-8, "&" marks the access key
  const char* group;    // UTF-8 title of the dialog's group

  // Switch
  bool (*isOn)(const Preferences&) = nullptr;
  void (*turn)(Preferences&, bool) = nullptr;

  // Number: the shown value, within [minimum, maximum] with `decimals` places
  double minimum = 0, maximum = 0;
  int decimals = 0;
  double (*value)(const Preferences&) = nullptr;
  void (*setValue)(Preferences&, double) = nullptr;
  const char* switchKey = nullptr;    // the switch it belongs to
  const char* minimumText = nullptr;  // UTF-8, shown for the minimum in place of the number
  QString (*note)(double) = nullptr;  // shown beside the box, for the value in it

  bool inRange(double v) const { return v >= minimum && v <= maximum; }
};

std::span<const PreferenceField> preferenceFields();

// The group whose page also offers the output device.
inline constexpr const char* kSoundGroup = "音";

}  // namespace tambril::qt
