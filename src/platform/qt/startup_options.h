#pragma once
// The trainer's command line, read before any window exists: "--seed N" makes the random draws
// repeatable, as does the environment variable TAMBRIL_SEED (for tests; the command line wins);
// "--help" and "--version" need no display. Qt's own options ("-platform NAME", ...) pass.

#include <QString>
#include <QStringList>

#include "app/options.h"

namespace tambril::qt {

enum class StartAction { Run, ShowHelp, ShowVersion };

struct ParsedOptions {
  StartAction action = StartAction::Run;
  Options options;  // without programDir, which only the application knows
  QString error;    // one line; empty when the arguments were good
};

// `arguments` as the program got them (the program first); `seedVariable` the value of
// TAMBRIL_SEED, empty when unset.
ParsedOptions parseOptions(const QStringList& arguments, const QString& seedVariable);

QStringList argumentsOf(int argc, char** argv);
// The usage lines, each ending in a line break.
QString usageText();
QString versionText();

}  // namespace tambril::qt
