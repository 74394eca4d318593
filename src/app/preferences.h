#pragma once
// What the user sets in the settings dialog: additions to the trainer's behaviour, kept apart
// from para.ini by the desktop. With every default the trainer behaves as without them.

namespace tambril {

struct Preferences {
  // Closing the main window with its close box also saves para.ini, as quitting does.
  bool saveParametersOnClose = false;

  bool operator==(const Preferences&) const = default;
};

}  // namespace tambril
