/*
 * Maps a control or menu name to a handler name, first through a short table of exceptions, then
 * by rule and a check against the trainer's list.
 */
#include "ui/routing.h"

#include <algorithm>
#include <cctype>

#include "app/trainer.h"

namespace tambril {

std::optional<std::string> handlerFor(std::string_view name) {
  std::string upper(name);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  static const std::pair<const char*, const char*> kBindings[] = {
      {"RADIO1", "ENG_ON"}, {"RADIO2", "JAP_ON"}, {"RADIO3", "AUT_ON"}, {"RADIO4", "MAN_ON"}};
  // These return without that check: "radio1" gives ENG_ON, not RADIO1_ON.
  for (auto [control, handler] : kBindings)
    if (upper == control) return std::string(handler);
  std::string handler = upper + "_ON";
  const auto& names = Trainer::handlerNames();
  if (std::find(names.begin(), names.end(), handler) == names.end()) return std::nullopt;
  return handler;
}

}  // namespace tambril
