#pragma once
// The second help document, on the additions to the trainer: shown in a window of its own from
// the help window and from the "ヘルプ" button of each addition's dialog.

#include <QString>

class QWidget;
class QPushButton;

namespace tambril::qt {

inline constexpr const char* kAdditionsHelpDocument = "TMBPLUS.DOC";

// The document's text (UTF-8) from the current folder, beside the program or where it is
// installed; a short note when none is found.
QString additionsHelpText();
// Shows it at the section whose heading holds `section` (the start when empty); one window at a time.
void showAdditionsHelp(QWidget* parent, const QString& section = {});
// A "ヘルプ" button that shows it at `section`.
QPushButton* additionsHelpButton(QWidget* parent, const QString& section);

}  // namespace tambril::qt
