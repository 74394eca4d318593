// The trainer's command line and TAMBRIL_SEED: any arguments end in one line of error, the help,
// the version, or a run whose seed is what was asked for.
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_check.h"
#include "platform/qt/startup_options.h"

using namespace tambril;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first piece is TAMBRIL_SEED, the others the arguments; pieces are NUL-separated UTF-8.
  const QStringList pieces = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
                                 .split(QChar(u'\0'));
  QStringList arguments{QStringLiteral("tambril")};
  arguments += pieces.mid(1);
  const qt::ParsedOptions parsed = qt::parseOptions(arguments, pieces.value(0));
  if (!parsed.error.isEmpty()) {
    require(!parsed.error.contains(u'\n'));
    return 0;
  }
  if (parsed.action != qt::StartAction::Run) return 0;
  // A seed comes from TAMBRIL_SEED or an option naming it, and the variable alone gives its number.
  bool optionNamesSeed = false;
  for (const QString& a : arguments) optionNamesSeed = optionNamesSeed || a.contains(QStringLiteral("seed"));
  const QString variable = pieces.value(0);
  require(!parsed.options.seed || optionNamesSeed || !variable.isEmpty());
  if (!optionNamesSeed && !variable.isEmpty()) {
    bool ok = false;
    const qulonglong number = variable.trimmed().toULongLong(&ok, 10);
    require(ok && parsed.options.seed == number);
  }
  return 0;
}
