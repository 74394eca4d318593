/*
 * Reads and writes Preferences as an INI file, going through the table of fields so that each
 * field converts its own value. load() leaves two things for save(): whether the file was damaged,
 * and the values it held. save() then moves a damaged file aside and writes everything, or else
 * writes just what differs from those values. Call load() first: without it, damage goes unnoticed
 * and changes are measured against the defaults.
 */
#include "platform/qt/preferences_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringList>

#include "platform/qt/preferences_fields.h"

namespace tambril::qt {
namespace {

// Takes just these two spellings, the ones fileValue() writes; "1", "True" or an empty text is
// refused.
std::optional<bool> switchValue(const QVariant& value) {
  const QString text = value.toString();
  if (text == QLatin1String("true")) return true;
  if (text == QLatin1String("false")) return false;
  return std::nullopt;
}

std::optional<double> numberValue(const QVariant& value, const PreferenceField& field) {
  bool ok = false;
  const double number = value.toString().toDouble(&ok);
  // The whole text must be a number, so "12 WPM" is refused as well as a number outside the
  // field's range.
  if (!ok || !field.inRange(number)) return std::nullopt;
  return number;
}

// Reads one field into `into`; false when the file's value is not one the field takes.
bool readField(const QSettings& settings, const PreferenceField& field, Preferences& into) {
  const QVariant raw = settings.value(QLatin1String(field.key));
  if (field.kind == PreferenceField::Kind::Switch) {
    // The setter runs only for an accepted value, so a refused one leaves the default in `into`.
    const std::optional<bool> on = switchValue(raw);
    if (on) field.turn(into, *on);
    return on.has_value();
  }
  const std::optional<double> number = numberValue(raw, field);
  if (number) field.setValue(into, *number);
  return number.has_value();
}

// save() both writes this text and compares by it, so two numbers that round to the same decimals
// count as unchanged. It must stay a form that readField() accepts.
QString fileValue(const PreferenceField& field, const Preferences& preferences) {
  if (field.kind == PreferenceField::Kind::Switch)
    return field.isOn(preferences) ? QStringLiteral("true") : QStringLiteral("false");
  return QString::number(field.value(preferences), 'f', field.decimals);
}

// The output device is a name, not a field of the table: absent while it is the default.
const QString kOutputDevice = QStringLiteral("outputDevice");

void saveOutputDevice(QSettings& settings, const std::string& device, bool afresh, const std::string& inFile) {
  // Nothing to do when the name is unchanged and the key is there exactly when the name is not
  // empty. A key left with an empty value is still removed, and a name whose key has gone from the
  // file is written again.
  if (!afresh && device == inFile && settings.contains(kOutputDevice) == !device.empty()) return;
  if (device.empty()) settings.remove(kOutputDevice);
  else settings.setValue(kOutputDevice, QString::fromStdString(device));
}

}  // namespace

bool isSettingsText(const QString& path) {
  QFile file(path);
  // A file that cannot be opened counts as not text, so settingsFileProblem() calls it damaged.
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.read(kMostSettingsBytes + 1);
  QStringDecoder utf8(QStringDecoder::Utf8);
  utf8.decode(bytes);
  return !utf8.hasError() && !bytes.contains('\0');
}

QString settingsFileProblem(const QString& path, const QString& what) {
  // Exactly 65536 bytes still pass. A missing file has size 0 here and would fail the next check
  // as damaged, which is why load() deals with it beforehand.
  if (QFileInfo(path).size() > kMostSettingsBytes)
    return QStringLiteral("%1 %2 が大きすぎます (%3 KiB まで)。").arg(what, path).arg(kMostSettingsBytes / 1024);
  // Checked before QSettings reads it: its reader takes in the whole file.
  if (!isSettingsText(path)) return QStringLiteral("%1 %2 が壊れています。").arg(what, path);
  return {};
}

QString PreferencesStore::defaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/tambril/tambril.conf");
}

PreferencesStore::PreferencesStore(QString path) : path_(std::move(path)) {}

PreferencesStore::Loaded PreferencesStore::load() {
  Loaded loaded;
  const QFileInfo file(path_);
  // No file is the normal first start: defaults, no message, and nothing for save() to move aside.
  if (!file.exists()) return loaded;
  const QString defaults = QStringLiteral("既定の設定で始めます。");
  // A directory or an unreadable file does not set damaged_, so save() will not rename it, and the
  // message promises no copy.
  if (!file.isFile() || !file.isReadable()) {
    loaded.problem = QStringLiteral("設定ファイル %1 を読めません。").arg(path_) + defaults;
    return loaded;
  }
  const QString keptBeside = QStringLiteral("設定を保存すると、元のファイルは %1 に残します。").arg(damagedCopyPath());
  const QString damaged = QStringLiteral("設定ファイル %1 が壊れています。").arg(path_);
  if (const QString problem = settingsFileProblem(path_, QStringLiteral("設定ファイル")); !problem.isEmpty()) {
    damaged_ = true;
    loaded.problem = problem + defaults + keptBeside;
    return loaded;
  }
  QSettings settings(path_, QSettings::IniFormat);
  // QSettings may parse the file only when a key is first asked for, and only then know its status.
  settings.allKeys();
  if (settings.status() != QSettings::NoError) {
    damaged_ = true;
    loaded.problem = damaged + defaults + keptBeside;
    return loaded;
  }
  // A value the file should not hold takes its default; the others are kept.
  QStringList refused;
  for (const PreferenceField& field : preferenceFields()) {
    // A missing key is no damage: the field keeps its default, and save() adds the key later.
    if (!settings.contains(QLatin1String(field.key))) continue;
    if (!readField(settings, field, loaded.preferences)) refused << QLatin1String(field.key);
  }
  // Any text is taken as a device name; an absent key gives the empty name, which stands for the
  // default device.
  loaded.preferences.outputDevice = settings.value(kOutputDevice).toString().toStdString();
  if (!refused.isEmpty()) {
    damaged_ = true;
    loaded.problem = damaged + QStringLiteral("%1 は既定の値で始めます。").arg(refused.join(QStringLiteral("、"))) +
                     keptBeside;
  }
  // Refused and missing keys are in here with their defaults, so a comparison with it cannot show
  // that a key is absent; save() asks the file for that.
  inFile_ = loaded.preferences;
  return loaded;
}

QString PreferencesStore::save(const Preferences& preferences) {
  const QString failed = QStringLiteral("設定を %1 に保存できませんでした。").arg(path_);
  // A file started afresh takes every choice.
  const bool afresh = damaged_;
  if (damaged_) {
    // QFile::rename does not overwrite, so an earlier copy has to go first; just the latest
    // damaged file is kept.
    QFile::remove(damagedCopyPath());
    // Values that cannot be read would only come back: the file starts afresh.
    if (!QFile::rename(path_, damagedCopyPath())) return failed;
    // Cleared only after the rename worked: after a failure the next save tries again, and after a
    // success it does not move the good file away.
    damaged_ = false;
  }
  QDir().mkpath(QFileInfo(path_).absolutePath());
  QSettings settings(path_, QSettings::IniFormat);
  for (const PreferenceField& field : preferenceFields()) {
    // If another copy has set a step of 5 while inFile_ and the choice here both say 2, the texts
    // are equal and the 5 stays in the file.
    const QString value = fileValue(field, preferences);
    if (afresh || value != fileValue(field, inFile_) || !settings.contains(QLatin1String(field.key)))
      settings.setValue(QLatin1String(field.key), value);
  }
  saveOutputDevice(settings, preferences.outputDevice, afresh, inFile_.outputDevice);
  // Writes now, so that a failure shows in the status while it can still be returned.
  settings.sync();
  if (settings.status() != QSettings::NoError) return failed;
  // Left alone when saving fails, so the same choices still count as changed at the next save.
  inFile_ = preferences;
  return {};
}

}  // namespace tambril::qt
