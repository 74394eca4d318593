/*
 * Keeps the session in an INI file, driven by tables that pair a key with a member of Session or
 * FontChoice. load() leaves two marks for save(): inFile_, the values known to be in the file, and
 * unreadable_, which makes save() move the file aside before it writes. save() compares the
 * session with inFile_ and writes the differences. load() therefore belongs before the first
 * save(); without it all values are written and a damaged file is not moved aside.
 */
#include "platform/qt/session_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include "platform/qt/preferences_store.h"

namespace tambril::qt {
namespace {

// One numeric setting. The range must fit int16_t, because load() narrows the number right after
// the range check.
struct NumberKey {
  const char* key;
  int16_t Session::*member;
  int lowest, highest;  // a value outside is refused
};
constexpr NumberKey kNumbers[] = {{"language", &Session::language, 1, 2},
                                  {"runMode", &Session::runMode, 1, 2},
                                  {"letterRatio", &Session::letterRatio, 0, 10},
                                  {"digitRatio", &Session::digitRatio, 0, 10},
                                  {"symbolRatio", &Session::symbolRatio, 0, 10},
                                  {"spacing", &Session::spacing, 0, 10}};
// The display's font: larger sizes overflow the window system's 16-bit sizes and draw nothing.
constexpr int kFewestPoints = 1, kMostPoints = 400;

struct FlagKey {
  const char* key;
  bool FontChoice::*member;
};
constexpr FlagKey kFontFlags[] = {{"font/bold", &FontChoice::bold},
                                  {"font/italic", &FontChoice::italic},
                                  {"font/underline", &FontChoice::underline},
                                  {"font/strikeout", &FontChoice::strikeout}};

// Goes by way of the text, since an INI file gives its values back as strings. "abc", "7.5" and an
// empty value fail toInt(), and 11 fails a range of 0 to 10; all of them give nullopt.
std::optional<int> wholeNumber(const QVariant& value, int lowest, int highest) {
  bool ok = false;
  const int number = value.toString().toInt(&ok);
  return ok && number >= lowest && number <= highest ? std::optional<int>(number) : std::nullopt;
}

}  // namespace

QString SessionStore::defaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/tambril/session.conf");
}

SessionStore::SessionStore(QString path) : path_(std::move(path)) {}

SessionStore::Loaded SessionStore::load() {
  Loaded loaded;
  // Forgets an earlier load first: the early returns below then leave inFile_ empty, and the next
  // save writes all values.
  inFile_.reset();
  unreadable_ = false;
  if (!QFileInfo::exists(path_)) return loaded;
  const QString defaults = QStringLiteral("既定の状態で始めます。");
  if (const QString problem = settingsFileProblem(path_, QStringLiteral("前回の状態のファイル")); !problem.isEmpty()) {
    unreadable_ = true;
    loaded.problem = (problem + defaults).toStdString();
    return loaded;
  }
  QSettings settings(path_, QSettings::IniFormat);
  // QSettings may parse the file only when a key is first asked for, and only then know its status.
  settings.allKeys();
  if (settings.status() != QSettings::NoError) {
    unreadable_ = true;
    loaded.problem = QStringLiteral("前回の状態のファイル %1 を読めません。").arg(path_).toStdString() + defaults.toStdString();
    return loaded;
  }
  Session session;
  QStringList refused;
  // Gives false only for a refused value, whose key is collected for the message. A missing key
  // counts as good and leaves the member at its default.
  auto read = [&](const char* key, int lowest, int highest, auto apply) {
    const QString name = QLatin1String(key);
    if (!settings.contains(name)) return true;
    if (const std::optional<int> number = wholeNumber(settings.value(name), lowest, highest)) {
      apply(*number);
      return true;
    }
    refused << name;
    return false;
  };
  for (const NumberKey& n : kNumbers)
    read(n.key, n.lowest, n.highest, [&](int v) { session.*n.member = static_cast<int16_t>(v); });
  const QString face = settings.value(QStringLiteral("font/face")).toString();
  if (!face.isEmpty()) {
    FontChoice font{.face = face.toStdString()};
    // A font without a size it can take is not chosen.
    const bool sized = read("font/pointSize", kFewestPoints, kMostPoints, [&](int v) { font.pointSize = v; }) &&
                       font.pointSize > 0;
    for (const FlagKey& f : kFontFlags) read(f.key, 0, 1, [&](int v) { font.*f.member = v != 0; });
    // A refused size drops the whole font, yet the flags were read before this, so that refused
    // ones among them are named as well.
    if (sized) session.font = font;
  }
  session.sentenceFile = settings.value(QStringLiteral("sentenceFile")).toString().toStdString();
  if (!refused.isEmpty())
    loaded.problem = QStringLiteral("前回の状態のファイル %1 の %2 は読めない値です。既定の値で始めます。")
                         .arg(path_, refused.join(QStringLiteral("、")))
                         .toStdString();
  // Handed over even when some values were refused: the good ones are in it, the others have their
  // defaults.
  loaded.session = session;
  // The values refused are not the file's: the first save writes them anew.
  if (refused.isEmpty()) inFile_ = session;
  return loaded;
}

// Returns false when the old file cannot be moved aside or the new values cannot be written.
// inFile_ then stays as it was, so the next save tries the same changes again.
bool SessionStore::save(const Session& session) {
  QDir().mkpath(QFileInfo(path_).absolutePath());
  // A file that could not be read is kept beside, as the settings' is, and a new one started.
  if (unreadable_) {
    // QFile::rename() does not overwrite, so an earlier damaged file has to go first.
    QFile::remove(path_ + QStringLiteral(".damaged"));
    if (!QFile::rename(path_, path_ + QStringLiteral(".damaged"))) return false;
    // Cleared once the file is moved, or the next save would move the new, good file aside too.
    unreadable_ = false;
  }
  // Only what changed since the file was read, or is missing from it, is written: another copy's
  // changes stay.
  const std::optional<Session> before = inFile_;
  QSettings settings(path_, QSettings::IniFormat);
  // Says whether a member must be written. If the file was read with language 1 and another copy
  // has since stored 2, a session still at 1 is not due, and the 2 stays.
  const auto due = [&](auto member, const char* key) {
    return !before || (*before).*member != session.*member || !settings.contains(QLatin1String(key));
  };
  for (const NumberKey& n : kNumbers)
    if (due(n.member, n.key)) settings.setValue(QLatin1String(n.key), int{session.*n.member});
  if (!before || before->font != session.font || (session.font && !settings.contains(QStringLiteral("font/face"))))
    saveFont(settings, session.font);
  if (due(&Session::sentenceFile, "sentenceFile"))
    settings.setValue(QStringLiteral("sentenceFile"), QString::fromStdString(session.sentenceFile));
  // setValue() may only change memory; sync() writes the file, and the status is meaningful after
  // that.
  settings.sync();
  if (settings.status() != QSettings::NoError) return false;
  inFile_ = session;
  return true;
}

// Removes the whole group first, so that a session without a font leaves no old font keys for
// load() to find.
void SessionStore::saveFont(QSettings& settings, const std::optional<FontChoice>& font) {
  settings.remove(QStringLiteral("font"));
  if (font) {
    settings.setValue(QStringLiteral("font/face"), QString::fromStdString(font->face));
    settings.setValue(QStringLiteral("font/pointSize"), font->pointSize);
    for (const FlagKey& f : kFontFlags) settings.setValue(QLatin1String(f.key), int{(*font).*f.member});
  }
}

}  // namespace tambril::qt
