/*
 * Lays out text lines on pages and sends them by one of two routes. A printer is painted on
 * directly; a PDF is painted into memory and its bytes then go to the output file. Both routes
 * share paintLines(), which needs the page height in the device's own dots, and both report
 * nullopt for success or a message for failure.
 */
#include "platform/qt/printing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "text/file_writing.h"

namespace tambril::qt {
namespace {

// False when the device could not be started.
bool paintLines(QPagedPaintDevice& device, qreal pageHeight, const QFont& font, const QStringList& lines) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  painter.setFont(font);
  // Measured for this device, so the heights are in the same dots as pageHeight; screen metrics
  // would not match.
  const QFontMetricsF metrics(painter.font(), &device);
  qreal top = 0;
  for (const QString& line : lines) {
    // With a height of 100, a spacing of 120 and a page of 300, lines go at 0 and 120; the third
    // would end at 340 and starts a new page. The test for top > 0 keeps a line taller than the
    // page from leaving a blank page before it.
    if (top > 0 && top + metrics.height() > pageHeight) {
      device.newPage();
      top = 0;
    }
    // drawText takes the baseline, hence the ascent. Lines are not wrapped.
    painter.drawText(QPointF(0, top + metrics.ascent()), line);
    top += metrics.lineSpacing();
  }
  return painter.end();
}

// The error comes as a value because a later close or unlink may change errno.
QString failure(const QString& path, int error) {
  return path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

// A file is replaced only by a whole document, written beside it and renamed over it; a device
// or a pipe gets the bytes directly. Links are followed only where they are the user's or root's.
std::optional<QString> writeWhole(const QString& path, const QByteArray& bytes) {
  const std::string_view data(bytes.constData(), static_cast<size_t>(bytes.size()));
  // Links are resolved first, so that the rename replaces the file a link points to and not the
  // link itself.
  const text::LinkTarget target = text::followLinks(QFile::encodeName(path).toStdString());
  if (!target.problem.empty()) return path + QStringLiteral(": ") + QString::fromStdString(target.problem);
  const std::string& name = target.path.native();
  struct stat old {};
  const bool exists = ::stat(name.c_str(), &old) == 0;
  // Renaming over a device or pipe would put a regular file in its place, so it is opened and
  // written as it is.
  if (exists && !S_ISREG(old.st_mode)) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return failure(path, errno);
    const int error = text::writeAll(fd, data);
    // A close error counts only when the write succeeded; otherwise the earlier error is the one
    // reported.
    if (::close(fd) != 0 && error == 0) return failure(path, errno);
    return error ? std::optional(failure(path, error)) : std::nullopt;
  }
  text::removeStaleTemporaries(target.path, true);
  const text::Temporary temporary = text::createTemporary(target.path, true);
  if (temporary.fd < 0) return failure(path, temporary.error);
  const int fd = temporary.fd;
  // The new file takes over the old one's permissions, since the rename would otherwise change
  // them: mode 0100640 masked with 07777 gives 0640.
  int error = ::fchmod(fd, exists ? old.st_mode & 07777 : text::newFileMode()) == 0 ? 0 : errno;
  if (!error) error = text::writeAll(fd, data);
  // The data must reach the disk before the rename, or a crash could leave the name on an
  // incomplete file.
  if (!error && ::fsync(fd) != 0) error = errno;
  // Runs even after an error, so the descriptor is not leaked; the first error is kept.
  if (::close(fd) != 0 && !error) error = errno;
  if (!error && ::rename(temporary.path.c_str(), name.c_str()) != 0) error = errno;
  if (!error) return std::nullopt;
  ::unlink(temporary.path.c_str());
  return failure(path, error);
}

std::optional<QString> printPdf(QPrinter& printer, const QString& documentName, const QFont& font,
                                const QStringList& lines) {
  QBuffer document;
  document.open(QIODevice::WriteOnly);
  {
    // The writer lives just in this block, so it is done with the buffer before the bytes are
    // taken.
    QPdfWriter writer(&document);
    writer.setTitle(documentName);
    writer.setCreator(printer.creator());
    writer.setPdfVersion(printer.pdfVersion());
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    // Needs the resolution and layout set above: 10 printable inches at 1200 dots per inch make
    // 12000.
    const qreal pageHeight = writer.pageLayout().paintRectPixels(writer.resolution()).height();
    if (!paintLines(writer, pageHeight, font, lines)) return QStringLiteral("the PDF could not be started");
  }
  return writeWhole(printer.outputFileName(), document.data());
}

}  // namespace

std::unique_ptr<QPrinter> choosePrinterInDialog() {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // The dialog changes the printer in place, so on acceptance it already holds the user's choices.
  QPrintDialog dialog(printer.get(), QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  return printer;
}

std::optional<QString> printLines(QPrinter& printer, const QString& documentName, const QFont& font,
                                  const QStringList& lines) {
  if (printer.outputFormat() == QPrinter::PdfFormat) return printPdf(printer, documentName, font, lines);
  printer.setDocName(documentName);
  const qreal pageHeight = printer.pageRect(QPrinter::DevicePixel).height();
  if (!paintLines(printer, pageHeight, font, lines)) return QStringLiteral("the printer could not be started");
  // Asked after painting, since an error may arise while the pages are being sent.
  if (printer.printerState() == QPrinter::Error) return QStringLiteral("the printer reported an error");
  return std::nullopt;
}

}  // namespace tambril::qt
