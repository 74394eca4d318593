#include "platform/qt/preferences_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>

#include "platform/qt/preferences_fields.h"

namespace tambril::qt {
namespace {

std::optional<bool> switchValue(const QVariant& value) {
  const QString text = value.toString();
  if (text == QLatin1String("true")) return true;
  if (text == QLatin1String("false")) return false;
  return std::nullopt;
}

// The settings file is UTF-8 text; the file reader passes over much that is not.
bool isText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  QStringDecoder utf8(QStringDecoder::Utf8);
  utf8.decode(bytes);
  return !utf8.hasError() && !bytes.contains('\0');
}

}  // namespace

QString PreferencesStore::defaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/tambril/tambril.conf");
}

PreferencesStore::PreferencesStore(QString path) : path_(std::move(path)) {}

PreferencesStore::Loaded PreferencesStore::load() {
  Loaded loaded;
  const QFileInfo file(path_);
  if (!file.exists()) return loaded;
  const QString defaults = QStringLiteral("既定の設定で始めます。");
  if (!file.isFile() || !file.isReadable()) {
    loaded.problem = QStringLiteral("設定ファイル %1 を読めません。").arg(path_) + defaults;
    return loaded;
  }
  QSettings settings(path_, QSettings::IniFormat);
  Preferences read;
  bool good = settings.status() == QSettings::NoError && isText(path_);
  for (const SwitchField& field : switchFields()) {
    if (!good || !settings.contains(QLatin1String(field.key))) continue;
    const std::optional<bool> value = switchValue(settings.value(QLatin1String(field.key)));
    if (value) read.*field.member = *value;
    else good = false;
  }
  if (!good) {
    damaged_ = true;
    loaded.problem = QStringLiteral("設定ファイル %1 が壊れています。").arg(path_) + defaults +
                     QStringLiteral("設定を保存すると、元のファイルは %1 に残します。").arg(damagedCopyPath());
    return loaded;
  }
  loaded.preferences = read;
  return loaded;
}

QString PreferencesStore::save(const Preferences& preferences) {
  const QString failed = QStringLiteral("設定を %1 に保存できませんでした。").arg(path_);
  if (damaged_) {
    QFile::remove(damagedCopyPath());
    if (!QFile::copy(path_, damagedCopyPath())) return failed;
    // Values that cannot be read would only come back: the file starts afresh.
    if (!QFile::remove(path_)) return failed;
    damaged_ = false;
  }
  QDir().mkpath(QFileInfo(path_).absolutePath());
  QSettings settings(path_, QSettings::IniFormat);
  for (const SwitchField& field : switchFields())
    settings.setValue(QLatin1String(field.key), preferences.*field.member ? QStringLiteral("true") : QStringLiteral("false"));
  settings.sync();
  return settings.status() == QSettings::NoError ? QString() : failed;
}

}  // namespace tambril::qt
