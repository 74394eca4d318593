#pragma once
// The trainer: it owns the program state, the queues and the draws, gives them to the handlers
// as one core context (app/core.h), and runs the handler a command names. The handlers and
// procedures live in the unit of their subsystem (app/).

#include <string>

#include "app/core.h"
#include "app/host.h"
#include "app/options.h"
#include "app/preferences.h"
#include "app/routing.h"
#include "app/runtime.h"
#include "app/state.h"
#include "morse/random.h"
#include "morse/sound_service.h"

namespace tambril {

// The settings dialog's defaults, for a trainer that has no dialog.
const Preferences& defaultPreferences();

class Trainer {
 public:
  // `preferences` outlives the trainer; the trainer reads them as they change.
  Trainer(Host& host, morse::SoundService& sound, Options options = {},
          const Preferences& preferences = defaultPreferences());
  Trainer(const Trainer&) = delete;
  Trainer& operator=(const Trainer&) = delete;

  // Program entry: start-up, then the main loop; returns the exit status when the program ends.
  int run();

  // Runs the command's handler (app/routing.h).
  void dispatch(command::Id command);

  Core& core() { return core_; }

 private:
  Options options_;
  State s_;
  Runtime rt_;
  morse::Random random_;
  Core core_;
  HandlerTable handlers_;
};

}  // namespace tambril
