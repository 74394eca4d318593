#pragma once
// The modal dialogs the core asks for: message box, input dialog, Open dialog, font dialog.
// Each runs its own event loop until it is closed; the host rejects it when the main window goes.

#include <QFont>
#include <QString>
#include <QWidget>
#include <optional>

#include "app/host.h"

namespace tambril::qt {

// The answer code (kAnswerOk .. kAnswerNo) of the button that closed the box; a box closed
// without a button answers kAnswerCancel.
int showMessageBox(QWidget* parent, const QString& caption, const QString& text, ButtonSet buttons, BoxIcon icon);

inline constexpr int kInputMaxLength = 64;
// The text typed, or nullopt when cancelled.
std::optional<QString> askText(QWidget* parent, const QString& title, const QString& prompt,
                               const QString& defaultText);

// The Qt filter for a description and its pattern: "text (*.DAT) " and "*.DAT" give "text (*.DAT)".
QString nameFilter(const QString& description, const QString& pattern);
// An existing file chosen in the current directory or below, matched without regard to case;
// nullopt when cancelled.
std::optional<QString> askOpenFile(QWidget* parent, const QString& title, const QString& initialName,
                                   const QString& filter);

// Starts from the system font; nullopt when cancelled.
std::optional<QFont> askFont(QWidget* parent);

}  // namespace tambril::qt
