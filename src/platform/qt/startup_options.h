#pragma once
// The trainer's command line: "--seed N" makes the random draws repeatable, as does the
// environment variable TAMBRIL_SEED (for tests); the command line wins.

#include <QString>
#include <QStringList>

#include "app/trainer.h"

namespace tambril::qt {

struct ParsedOptions {
  Options options;
  QString error;  // empty when the arguments were good
};

// `arguments` as QCoreApplication::arguments() gives them (the program first); `seedVariable`
// the value of TAMBRIL_SEED, empty when unset.
ParsedOptions parseOptions(const QStringList& arguments, const QString& seedVariable, const QString& programDir);

}  // namespace tambril::qt
