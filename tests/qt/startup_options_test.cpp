// The trainer's command line and TAMBRIL_SEED.

#include <gtest/gtest.h>

#include "platform/qt/startup_options.h"

namespace tambril::qt {
namespace {

struct OptionCase {
  const char* what;
  QStringList arguments;
  QString variable;
  std::optional<uint64_t> seed;
  bool error;
  StartAction action = StartAction::Run;
};

TEST(StartupOptions, SeedHelpVersionAndQtsOwnOptions) {
  const OptionCase cases[] = {
      {"nothing", {"tambril"}, "", std::nullopt, false},
      {"--seed", {"tambril", "--seed", "42"}, "", 42, false},
      {"--seed=", {"tambril", "--seed=7"}, "", 7, false},
      {"environment", {"tambril"}, "123", 123, false},
      {"command line wins", {"tambril", "--seed", "5"}, "123", 5, false},
      {"largest", {"tambril", "--seed", "18446744073709551615"}, "", 18446744073709551615ull, false},
      {"negative", {"tambril", "--seed", "-1"}, "", std::nullopt, true},
      {"not a number", {"tambril"}, "abc", std::nullopt, true},
      {"too large", {"tambril", "--seed", "18446744073709551616"}, "", std::nullopt, true},
      {"missing value", {"tambril", "--seed"}, "", std::nullopt, true},
      {"unknown option", {"tambril", "--speed", "3"}, "", std::nullopt, true},
      {"stray argument", {"tambril", "file.dat"}, "", std::nullopt, true},
      {"a line break in an argument", {"tambril", "a\nb"}, "", std::nullopt, true},
      {"a line break in an option", {"tambril", "--x\ny"}, "", std::nullopt, true},
      {"a line break in the variable", {"tambril"}, "1\n2", std::nullopt, true},
      {"--help", {"tambril", "--help"}, "", std::nullopt, false, StartAction::ShowHelp},
      {"-h", {"tambril", "-h"}, "", std::nullopt, false, StartAction::ShowHelp},
      {"help before a bad seed", {"tambril", "--help", "--seed", "x"}, "", std::nullopt, false, StartAction::ShowHelp},
      {"--version", {"tambril", "--version"}, "", std::nullopt, false, StartAction::ShowVersion},
      {"Qt's -platform", {"tambril", "-platform", "offscreen", "--seed", "1"}, "", 1, false},
      {"Qt's -reverse", {"tambril", "-reverse"}, "", std::nullopt, false},
  };
  for (const OptionCase& c : cases) {
    const ParsedOptions parsed = parseOptions(c.arguments, c.variable);
    EXPECT_EQ(parsed.options.seed, c.seed) << c.what;
    EXPECT_EQ(!parsed.error.isEmpty(), c.error) << c.what << ": " << parsed.error.toStdString();
    EXPECT_FALSE(parsed.error.contains('\n')) << c.what;
    EXPECT_EQ(parsed.action, c.action) << c.what;
  }
}

}  // namespace
}  // namespace tambril::qt
