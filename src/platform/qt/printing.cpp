#include "platform/qt/printing.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>

namespace tambril::qt {

std::unique_ptr<QPrinter> choosePrinterInDialog() {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(printer.get(), QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  return printer;
}

bool printLines(QPrinter& printer, const QString& documentName, const QFont& font, const QStringList& lines) {
  printer.setDocName(documentName);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  painter.setFont(font);
  const QFontMetricsF metrics(painter.font(), &printer);
  const qreal pageHeight = printer.pageRect(QPrinter::DevicePixel).height();
  qreal top = 0;
  for (const QString& line : lines) {
    if (top > 0 && top + metrics.height() > pageHeight) {
      printer.newPage();
      top = 0;
    }
    painter.drawText(QPointF(0, top + metrics.ascent()), line);
    top += metrics.lineSpacing();
  }
  return painter.end();
}

}  // namespace tambril::qt
