// The settings file tambril.conf: any bytes give the defaults or values within their ranges,
// a message when something was not taken, and what is saved comes back as saved.
#include "fuzz_check.h"
#include "fuzz_settings_files.h"
#include "platform/qt/preferences_fields.h"
#include "platform/qt/preferences_store.h"

using namespace tambril;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::InputFile input(data, size);
  qt::PreferencesStore store(input.path);
  const qt::PreferencesStore::Loaded loaded = store.load();
  for (const qt::PreferenceField& field : qt::preferenceFields())
    if (field.kind == qt::PreferenceField::Kind::Number) fuzz::require(field.inRange(field.value(loaded.preferences)));
  if (size > static_cast<size_t>(qt::kMostSettingsBytes)) fuzz::require(!loaded.problem.isEmpty());
  fuzz::require(store.save(loaded.preferences).isEmpty());
  const qt::PreferencesStore::Loaded again = qt::PreferencesStore(input.path).load();
  fuzz::require(again.problem.isEmpty());
  fuzz::require(again.preferences == loaded.preferences);
  return 0;
}
