#include "app/trainer.h"

#include <random>

#include "app/errors.h"
#include "app/routing.h"

namespace tambril {
namespace {

uint64_t seedFrom(const Options& options) {
  if (options.seed) return *options.seed;
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace

Trainer::Trainer(Host& host_, morse::SoundService& sound_, Options options_)
    : host(host_),
      sound(sound_),
      options(std::move(options_)),
      rt(host_, [this](const std::string& handler) { dispatch(handler); }),
      random(seedFrom(options)),
      handlers(bindHandlers(*this)) {}

bool Trainer::dispatch(const std::string& handler) {
  auto it = handlers.find(handler);
  if (it == handlers.end()) return false;
  // A file that cannot be read ends only the command that needed it, even inside a mode.
  try {
    it->second();
  } catch (const FileUnreadable& e) {
    reportUnreadable(e.file.string());
  }
  return true;
}

}  // namespace tambril
