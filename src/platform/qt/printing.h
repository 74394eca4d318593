#pragma once
// Printing text lines, and the Print dialog that picks the printer.

#include <QFont>
#include <QPrinter>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace tambril::qt {

// Picks the printer to use, or nullptr when cancelled. The host uses the Print dialog; tests
// put a preconfigured PDF printer here (the dialog would rewrite a relative output file name
// against the home directory).
using PrinterChooser = std::function<std::unique_ptr<QPrinter>()>;
std::unique_ptr<QPrinter> choosePrinterInDialog();

// The lines in the font, one line height apart from the top left of the printable area, on as
// many pages as they need. A PDF is made in memory and written whole, or not at all when it is a
// file (a full disk leaves the old file as it was). Returns why it failed, or nullopt when the
// whole document was printed.
std::optional<QString> printLines(QPrinter& printer, const QString& documentName, const QFont& font,
                                  const QStringList& lines);

}  // namespace tambril::qt
