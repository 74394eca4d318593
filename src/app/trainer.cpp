/*
 * Wires the state, runtime and random draws into one core shared by the handlers, and sends each
 * command to its handler.
 */
#include "app/trainer.h"

#include <random>

#include "app/errors.h"
#include "app/routing.h"
#include "app/startup.h"

namespace tambril {
namespace {

uint64_t seedFrom(const Options& options) {
  if (options.seed) return *options.seed;
  // The cast comes before the shift because shifting a 32-bit value by 32 is undefined.
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace

const Preferences& defaultPreferences() {
  static const Preferences defaults;
  return defaults;
}

// Members are built in header order: the seed is read from options_, since the parameter is
// already moved from, and core_ refers to members declared before it.
Trainer::Trainer(Host& host, morse::SoundService& sound, Options options, const Preferences& preferences)
    : options_(std::move(options)),
      rt_(host, [this](command::Id command) { dispatch(command); }),
      random_(seedFrom(options_)),
      core_(s_, host, sound, rt_, random_, options_, preferences),
      handlers_(bindHandlers(core_)) {}

int Trainer::run() { return tambril::run(core_); }

void Trainer::dispatch(command::Id command) {
  // A file that cannot be read ends only the command that needed it, even inside a mode.
  try {
    handlers_.at(command)();
  } catch (const FileUnreadable& e) {
    reportUnreadable(core_, e.file.string());
  }
}

}  // namespace tambril
