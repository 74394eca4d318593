#pragma once
// LC_NUMERIC switched to a locale that writes and reads a decimal comma (de_DE.UTF-8), as
// QApplication does from a German environment, and back at the end of the scope. Where the system
// lacks the locale, it is generated once with localedef into the build directory.

#include <locale.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace tambril::testing {

class DecimalCommaLocale {
 public:
  static constexpr const char* kName = "de_DE.UTF-8";

  DecimalCommaLocale() : previous_(setlocale(LC_NUMERIC, nullptr)) {
    if (const char* path = getenv("LOCPATH")) previousPath_ = path;
    if (!switchTo() && !generate()) return;
    active_ = switchTo() && std::strcmp(localeconv()->decimal_point, ",") == 0;
    if (!active_) problem_ = std::string(kName) + " does not write a decimal comma here";
  }
  ~DecimalCommaLocale() {
    setlocale(LC_NUMERIC, previous_.c_str());
    if (previousPath_) setenv("LOCPATH", previousPath_->c_str(), 1);
    else unsetenv("LOCPATH");
  }
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

  bool active() const { return active_; }
  // Why it is not active, for the skip message.
  const std::string& problem() const { return problem_; }

 private:
  static bool switchTo() { return setlocale(LC_NUMERIC, kName) != nullptr; }

  // Into a directory of this process first, then renamed into place: tests run in parallel.
  bool generate() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(TAMBRIL_BUILD_DIR) / "test-locales";
    const fs::path target = dir / kName;
    std::error_code error;
    if (!fs::exists(target / "LC_NUMERIC", error)) {
      fs::create_directories(dir, error);
      const fs::path scratch = dir / (std::string(kName) + "." + std::to_string(getpid()));
      const std::string command =
          "localedef -i de_DE -f UTF-8 '" + scratch.string() + "' >/dev/null 2>&1";
      if (std::system(command.c_str()) == -1 || !fs::exists(scratch / "LC_NUMERIC", error)) {
        fs::remove_all(scratch, error);
        problem_ = std::string("cannot generate ") + kName + " (localedef and the locales package needed)";
        return false;
      }
      fs::rename(scratch, target, error);
      if (error) fs::remove_all(scratch, error);  // another test was quicker
    }
    setenv("LOCPATH", dir.c_str(), 1);
    return true;
  }

  std::string previous_;
  std::optional<std::string> previousPath_;
  bool active_ = false;
  std::string problem_;
};

}  // namespace tambril::testing
