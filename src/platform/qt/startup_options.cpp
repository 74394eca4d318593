#include "platform/qt/startup_options.h"

#include <QCommandLineParser>

namespace tambril::qt {
namespace {

std::optional<uint64_t> seedOf(const QString& text) {
  bool ok = false;
  const qulonglong seed = text.trimmed().toULongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return seed;
}

}  // namespace

ParsedOptions parseOptions(const QStringList& arguments, const QString& seedVariable, const QString& programDir) {
  ParsedOptions parsed;
  parsed.options.programDir = programDir.toStdString();
  QCommandLineParser parser;
  const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Repeatable random draws."), QStringLiteral("N"));
  parser.addOption(seed);
  if (!parser.parse(arguments)) {
    parsed.error = parser.errorText();
    return parsed;
  }
  if (!parser.positionalArguments().isEmpty()) {
    parsed.error = QStringLiteral("unexpected argument: ") + parser.positionalArguments().front();
    return parsed;
  }
  const bool fromCommandLine = parser.isSet(seed);
  if (!fromCommandLine && seedVariable.isEmpty()) return parsed;
  const QString text = fromCommandLine ? parser.value(seed) : seedVariable;
  parsed.options.seed = seedOf(text);
  if (!parsed.options.seed)
    parsed.error = (fromCommandLine ? QStringLiteral("--seed") : QStringLiteral("TAMBRIL_SEED")) +
                   QStringLiteral(" needs a whole number from 0, not \"") + text + QStringLiteral("\"");
  return parsed;
}

}  // namespace tambril::qt
