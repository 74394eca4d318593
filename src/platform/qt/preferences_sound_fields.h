#pragma once
// The settings dialog's fields of the sound options (speed ramp, random tone, wider word gaps).

#include <vector>

#include "platform/qt/preferences_fields.h"

namespace tambril::qt {

void appendSoundFields(std::vector<PreferenceField>& fields);

}  // namespace tambril::qt
