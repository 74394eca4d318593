// The kept session's file session.conf: any bytes give nothing or values within their ranges,
// and what is saved comes back as saved.
#include "fuzz_check.h"
#include "fuzz_settings_files.h"
#include "platform/qt/preferences_store.h"
#include "platform/qt/session_store.h"

using namespace tambril;

namespace {

// Writes the fuzzer's bytes to a new file, loads them as a session and checks that each number
// lies within its range, both ends included. The session is then saved to the same file and read
// back through a second store, which must report no problem and return an equal session.
bool within(int v, int lowest, int highest) { return v >= lowest && v <= highest; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::InputFile input(data, size);
  qt::SessionStore store(input.path);
  const SessionKeeper::Loaded loaded = store.load();
  if (size > static_cast<size_t>(qt::kMostSettingsBytes)) fuzz::require(!loaded.session && !loaded.problem.empty());
  // A refused file leaves the default Session, so the defaults must also pass the range checks and
  // survive the save.
  const Session session = loaded.session.value_or(Session{});
  fuzz::require(within(session.language, 1, 2) && within(session.runMode, 1, 2));
  for (int16_t v : {session.letterRatio, session.digitRatio, session.symbolRatio, session.spacing})
    fuzz::require(within(v, 0, 10));
  if (session.font) fuzz::require(!session.font->face.empty() && within(session.font->pointSize, 1, 400));
  fuzz::require(store.save(session));
  const SessionKeeper::Loaded again = qt::SessionStore(input.path).load();
  fuzz::require(again.problem.empty() && again.session == session);
  return 0;
}
