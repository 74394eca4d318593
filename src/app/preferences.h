#pragma once
// What the user sets in the settings dialog: additions beyond the original program, kept apart
// from para.ini by the desktop. Every default leaves the trainer as the original behaves.

namespace tambril {

struct Preferences {
  // Closing the main window with its close box also saves para.ini, as quitting does.
  bool saveParametersOnClose = false;

  bool operator==(const Preferences&) const = default;
};

}  // namespace tambril
