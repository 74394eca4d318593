#pragma once
// The sound server's sinks, for the user to choose the output from. Asked on a connection of
// its own that ends before the call returns; a server that does not answer costs at most the
// given time.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tambril::pulse {

struct Sink {
  std::string name;         // the server's name, kept in the settings
  std::string description;  // what the server shows the user
};

// The sinks in the server's order; none when there is no server or it did not answer in time.
std::optional<std::vector<Sink>> listSinks(std::chrono::milliseconds within);

}  // namespace tambril::pulse
