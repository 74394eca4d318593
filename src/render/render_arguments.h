#pragma once
// tambril-render's command line.

#include <optional>
#include <string>

#include "morse/offline_render.h"

namespace tambril::render {

extern const char* const kUsage;
extern const char* const kVersionText;

// What ends the program with status 2: a bad argument, an unreadable text, an unwritable file.
struct Error {
  std::string message;
};

struct Arguments {
  morse::RenderSettings settings;
  std::string output;
  std::optional<std::string> text, file;
  bool version = false;  // --version: the version is printed, nothing is rendered
};

// The arguments, or nullopt when --help was asked for; throws Error on a bad command line.
std::optional<Arguments> parseArguments(int argc, const char* const* argv);

}  // namespace tambril::render
