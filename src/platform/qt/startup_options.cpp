/*
 * Turns the command line into a start action, a seed or an error text. parseOptions() lets
 * parseArguments() do the work and then cleans the error, whichever check it came from. The checks
 * stop at the first that decides, in the order syntax, help, version, Qt's files, stray arguments,
 * seed; "--help" thus wins over a bad seed. Qt's own options are declared so that the parser
 * accepts them, and apart from the file options their values are not looked at.
 */
#include "platform/qt/startup_options.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace tambril::qt {
namespace {

// What QApplication takes from the command line itself; accepted here and left to it.
constexpr const char* kQtOptionsWithValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                              "qmljsdebugger", "qwindowgeometry", "qwindowicon", "qwindowtitle",
                                              "session", "display", "name", "title", "style", "stylesheet",
                                              "geometry"};
// These take no value. An option that does take one belongs in the list above, or its value would
// be refused as an unexpected argument.
constexpr const char* kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
// The options whose file Qt reads whole before any window exists: a device or a huge file there
// would eat the memory or hang the start.
constexpr const char* kQtFileOptions[] = {"stylesheet", "qwindowicon"};
constexpr qint64 kMostQtFileBytes = 1024 * 1024;

// Why Qt should not read the file given to one of its options; empty when it may.
QString qtFileProblem(const QString& option, const QString& file) {
  // isFile() follows links and refuses directories and devices, whose size would say nothing about
  // how much can be read from them.
  const QFileInfo info(file);
  if (info.isFile() && info.isReadable() && info.size() <= kMostQtFileBytes) return {};
  return QStringLiteral("-") + option + QStringLiteral(" needs a readable file of at most 1 MB, not \"") + file +
         QStringLiteral("\"");
}

// Decimal only: " 42 " gives 42, while "0x10", an empty text and 18446744073709551616, one past
// the largest uint64_t, give nullopt.
std::optional<uint64_t> seedOf(const QString& text) {
  bool ok = false;
  const qulonglong seed = text.trimmed().toULongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return seed;
}

// One line whatever the arguments held: a control character becomes "?".
QString oneLine(QString text) {
  for (QChar& c : text)
    if (c.category() == QChar::Other_Control) c = u'?';
  return text;
}

QCommandLineOption hidden(QCommandLineOption option) {
  option.setFlags(QCommandLineOption::HiddenFromHelp);
  return option;
}

}  // namespace

QStringList argumentsOf(int argc, char** argv) {
  QStringList arguments;
  // The arguments are bytes in the locale's encoding, not necessarily UTF-8.
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

// Written by hand, not made from the parser's descriptions, so a new option has to be added here
// too.
QString usageText() {
  return QStringLiteral(
      "usage: tambril [--seed N]\n"
      "  --seed N    repeatable random draws (TAMBRIL_SEED=N does the same)\n"
      "  --help      show this help\n"
      "  --version   show the version\n"
      "Qt's own options, such as -platform NAME or -display NAME, are passed on to Qt.\n");
}

// TAMBRIL_VERSION must be a string literal, since it is joined with its neighbours when compiled.
QString versionText() { return QStringLiteral("tambril " TAMBRIL_VERSION "\n"); }

namespace {

ParsedOptions parseArguments(const QStringList& arguments, const QString& seedVariable) {
  ParsedOptions parsed;
  QCommandLineParser parser;
  // Qt's options have one dash: "-platform offscreen" is one option, not seven letters.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Repeatable random draws."), QStringLiteral("N"));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("This help."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("The version."));
  parser.addOptions({seed, help, version});
  for (const char* name : kQtOptionsWithValue)
    parser.addOption(hidden(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value"))));
  for (const char* name : kQtFlags) parser.addOption(hidden(QCommandLineOption(QString::fromLatin1(name))));

  // parse() only reports a failure; process() would print the message and end the program itself.
  if (!parser.parse(arguments)) {
    parsed.error = parser.errorText();
    return parsed;
  }
  if (parser.isSet(help)) {
    parsed.action = StartAction::ShowHelp;
    return parsed;
  }
  if (parser.isSet(version)) {
    parsed.action = StartAction::ShowVersion;
    return parsed;
  }
  for (const char* name : kQtFileOptions) {
    const QString option = QString::fromLatin1(name);
    // An option can be given more than once, so each file named is checked, not just the last.
    for (const QString& file : parser.values(option)) {
      parsed.error = qtFileProblem(option, file);
      if (!parsed.error.isEmpty()) return parsed;
    }
  }
  if (!parser.positionalArguments().isEmpty()) {
    parsed.error = QStringLiteral("unexpected argument: ") + parser.positionalArguments().front();
    return parsed;
  }
  const bool fromCommandLine = parser.isSet(seed);
  if (!fromCommandLine && seedVariable.isEmpty()) return parsed;
  // The command line wins even when its text is bad: "--seed x" with TAMBRIL_SEED=5 is an error
  // and does not fall back to 5.
  const QString text = fromCommandLine ? parser.value(seed) : seedVariable;
  parsed.options.seed = seedOf(text);
  if (!parsed.options.seed)
    parsed.error = (fromCommandLine ? QStringLiteral("--seed") : QStringLiteral("TAMBRIL_SEED")) +
                   QStringLiteral(" needs a whole number from 0, not \"") + text + QStringLiteral("\"");
  return parsed;
}

}  // namespace

ParsedOptions parseOptions(const QStringList& arguments, const QString& seedVariable) {
  ParsedOptions parsed = parseArguments(arguments, seedVariable);
  parsed.error = oneLine(parsed.error);
  return parsed;
}

}  // namespace tambril::qt
