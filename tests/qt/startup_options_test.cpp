// The trainer's command line and TAMBRIL_SEED.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "platform/qt/startup_options.h"

namespace tambril::qt {
namespace {

// Runs parseOptions over a table of command lines, each with the text of the seed variable, and
// compares the seed, the action and whether there is an error. The variable is passed as an
// argument, so the process environment stays untouched. Two style sheet files, a small and a huge
// one, are made before the loop and removed after it, because the parser looks at the files that
// Qt's own options name.
struct OptionCase {
  const char* what;
  QStringList arguments;
  QString variable;
  std::optional<uint64_t> seed;
  bool error;
  // Rows with an error expect Run as well, so the action alone does not tell that a command line
  // was refused.
  StartAction action = StartAction::Run;
};

// The process id keeps test programs running at the same time from sharing a file. applicationPid
// is static and needs no application object, which matters this early.
const QString kSmallFile = QDir::temp().filePath(QStringLiteral("tambril-options-%1.qss").arg(QCoreApplication::applicationPid()));
// Built from kSmallFile, which must stay above it: constants in one file are initialized in order.
const QString kHugeFile = kSmallFile + QStringLiteral(".huge");

TEST(StartupOptions, SeedHelpVersionAndQtsOwnOptions) {
  // The largest seed is 2^64 - 1, and one more is refused instead of wrapping to 0. Help wins over
  // a bad seed after it, with neither error nor seed.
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
      // Qt reads these files whole: only a small regular one is passed on.
      {"a style sheet", {"tambril", "-stylesheet", kSmallFile}, "", std::nullopt, false},
      {"a style sheet that is a device", {"tambril", "-stylesheet", "/dev/zero"}, "", std::nullopt, true},
      {"a style sheet given with =", {"tambril", "--stylesheet=/dev/zero"}, "", std::nullopt, true},
      {"the second of two style sheets", {"tambril", "-stylesheet", kSmallFile, "-stylesheet", "/dev/zero"}, "",
       std::nullopt, true},
      {"a style sheet that is missing", {"tambril", "-stylesheet", "/no/such.qss"}, "", std::nullopt, true},
      {"a style sheet that is a folder", {"tambril", "-stylesheet", "/"}, "", std::nullopt, true},
      {"a huge style sheet", {"tambril", "-stylesheet", kHugeFile}, "", std::nullopt, true},
      {"a window icon that is a pipe", {"tambril", "-qwindowicon", "/dev/stdin"}, "", std::nullopt, true},
  };
  {
    // The block closes both files before the parser sees them; until then the small one's text may
    // still sit in QFile's buffer.
    QFile small(kSmallFile);
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.write("QWidget { color: black; }");
    QFile huge(kHugeFile);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // One byte more than 1 MiB; resize sets the length without writing that much data.
    ASSERT_TRUE(huge.resize(1024 * 1024 + 1));
  }
  for (const OptionCase& c : cases) {
    const ParsedOptions parsed = parseOptions(c.arguments, c.variable);
    // Comparing the optionals also checks that a refused command line leaves no seed behind.
    EXPECT_EQ(parsed.options.seed, c.seed) << c.what;
    EXPECT_EQ(!parsed.error.isEmpty(), c.error) << c.what << ": " << parsed.error.toStdString();
    // The message stays on one line even where the argument it complains about holds a line break.
    EXPECT_FALSE(parsed.error.contains('\n')) << c.what;
    EXPECT_EQ(parsed.action, c.action) << c.what;
  }
  // Reached after failed rows too, since the checks in the loop are EXPECT and do not leave the
  // test.
  QFile::remove(kSmallFile);
  QFile::remove(kHugeFile);
}

}  // namespace
}  // namespace tambril::qt
