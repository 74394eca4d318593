#pragma once
// What the two settings files' fuzz targets share: the input as a file of its own (QSettings
// keeps read files cached by name, so each input gets a new name) and a Qt core application.

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace tambril::fuzz {

inline const QString& settingsFolder() {
  static const QString folder = [] {
    static int argc = 1;
    static char name[] = "fuzz_settings";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
    std::string pattern = (std::filesystem::temp_directory_path() / "tambril-fuzz-XXXXXX").string();
    return QString::fromStdString(mkdtemp(pattern.data()));
  }();
  return folder;
}

// A new file holding the input; removed, with what a save leaves beside it, by its destructor.
struct InputFile {
  QString path;
  InputFile(const uint8_t* data, size_t size) {
    static uint64_t count = 0;
    path = settingsFolder() + QStringLiteral("/input-%1.conf").arg(++count);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  ~InputFile() {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".damaged"));
    QFile::remove(path + QStringLiteral(".lock"));
  }
};

}  // namespace tambril::fuzz
