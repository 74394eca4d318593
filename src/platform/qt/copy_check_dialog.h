#pragma once
// The copy check's two dialogs: a multi-line box for what the user copied, and the copy
// aligned with the text sent, each character with a colour and a mark (for users who do not
// tell the colours apart), and the accuracy.

#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "app/host.h"
#include "text/copy_alignment.h"

namespace tambril::qt {

// The text typed, or nullopt when cancelled; the box holds `box.typed` at first. Ctrl+Return
// takes it as OK does; Return starts a new line; Tab leaves the box. With `box.romaji`, Latin
// letters build half-width kana as they are typed, the letters towards the next kana standing
// as typed. No more than `box.mostCharacters` go in, with a note when some were left out.
// Esc, Cancel and the close box ask before a copy typed is thrown away.
std::optional<QString> askCopyText(QWidget* parent, const CopyBox& box);

// The copy as the trainer compares it: Shift-JIS, kana (hiragana, full- or half-width katakana)
// and full-width letters and digits as their half-width bytes; a character with no
// Shift-JIS form becomes "?".
std::string copyBytes(const QString& typed);

// The result as rich text: per place the character sent, the one typed and a mark
// (✓ right, ✗ wrong, ＿ missed, ＋ extra), then the accuracy.
QString copyCheckHtml(const text::CopyCheck& check);

void showCopyCheckResult(QWidget* parent, const QString& title, const text::CopyCheck& check);

}  // namespace tambril::qt
