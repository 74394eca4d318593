#include "platform/qt/session_store.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include "platform/qt/preferences_store.h"

namespace tambril::qt {
namespace {

struct NumberKey {
  const char* key;
  int16_t Session::*member;
};
constexpr NumberKey kNumbers[] = {{"language", &Session::language},       {"runMode", &Session::runMode},
                                  {"letterRatio", &Session::letterRatio}, {"digitRatio", &Session::digitRatio},
                                  {"symbolRatio", &Session::symbolRatio}, {"spacing", &Session::spacing}};

struct FlagKey {
  const char* key;
  bool FontChoice::*member;
};
constexpr FlagKey kFontFlags[] = {{"font/bold", &FontChoice::bold},
                                  {"font/italic", &FontChoice::italic},
                                  {"font/underline", &FontChoice::underline},
                                  {"font/strikeout", &FontChoice::strikeout}};

std::optional<int> wholeNumber(const QVariant& value) {
  bool ok = false;
  const int number = value.toString().toInt(&ok);
  return ok ? std::optional<int>(number) : std::nullopt;
}

}  // namespace

QString SessionStore::defaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/tambril/session.conf");
}

SessionStore::SessionStore(QString path) : path_(std::move(path)) {}

SessionStore::Loaded SessionStore::load() {
  Loaded loaded;
  if (!QFileInfo::exists(path_)) return loaded;
  QSettings settings(path_, QSettings::IniFormat);
  if (settings.status() != QSettings::NoError || !isSettingsText(path_)) {
    loaded.problem = QStringLiteral("前回の状態のファイル %1 を読めません。既定の状態で始めます。").arg(path_).toStdString();
    return loaded;
  }
  Session session;
  QStringList refused;
  auto read = [&](const char* key, auto apply) {
    const QString name = QLatin1String(key);
    if (!settings.contains(name)) return;
    if (const std::optional<int> number = wholeNumber(settings.value(name))) apply(*number);
    else refused << name;
  };
  for (const NumberKey& n : kNumbers) read(n.key, [&](int v) { session.*n.member = static_cast<int16_t>(v); });
  const QString face = settings.value(QStringLiteral("font/face")).toString();
  if (!face.isEmpty()) {
    FontChoice font{.face = face.toStdString()};
    read("font/pointSize", [&](int v) { font.pointSize = v; });
    for (const FlagKey& f : kFontFlags) read(f.key, [&](int v) { font.*f.member = v != 0; });
    session.font = font;
  }
  session.sentenceFile = settings.value(QStringLiteral("sentenceFile")).toString().toStdString();
  if (!refused.isEmpty())
    loaded.problem = QStringLiteral("前回の状態のファイル %1 の %2 は読めない値です。既定の値で始めます。")
                         .arg(path_, refused.join(QStringLiteral("、")))
                         .toStdString();
  loaded.session = session;
  return loaded;
}

bool SessionStore::save(const Session& session) {
  QDir().mkpath(QFileInfo(path_).absolutePath());
  QSettings settings(path_, QSettings::IniFormat);
  for (const NumberKey& n : kNumbers) settings.setValue(QLatin1String(n.key), int{session.*n.member});
  settings.remove(QStringLiteral("font"));
  if (session.font) {
    settings.setValue(QStringLiteral("font/face"), QString::fromStdString(session.font->face));
    settings.setValue(QStringLiteral("font/pointSize"), session.font->pointSize);
    for (const FlagKey& f : kFontFlags) settings.setValue(QLatin1String(f.key), int{(*session.font).*f.member});
  }
  settings.setValue(QStringLiteral("sentenceFile"), QString::fromStdString(session.sentenceFile));
  settings.sync();
  return settings.status() == QSettings::NoError;
}

}  // namespace tambril::qt
