#pragma once
// The choice of the sound output in 設定: "既定" (the server's default) and the server's sinks
// by their description; a chosen sink the server does not list now stays offered, marked, so
// that opening and closing the dialog never loses it.

#include <QComboBox>
#include <optional>
#include <string>
#include <vector>

#include "platform/pulse/sink_list.h"

class QFormLayout;

namespace tambril::qt {

// Adds the labelled box to `form`, showing `current` ("" the default).
QComboBox& addOutputDeviceRow(QFormLayout& form, const std::string& current,
                              const std::optional<std::vector<pulse::Sink>>& sinks);
// The sink's name the box shows, "" for the default.
std::string chosenOutputDevice(const QComboBox& box);

}  // namespace tambril::qt
