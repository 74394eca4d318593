#pragma once
// Shift-JIS texts of the core to and from what Qt shows.

#include <QColor>
#include <QString>
#include <string>
#include <string_view>

#include "formats/window_layout.h"

namespace tambril::qt {

// For display: a line break of the core (13, or 13 10) becomes a Qt line break.
QString fromSjis(std::string_view sjis);
// What the user typed, as the core's bytes; a character without a Shift-JIS form becomes "?".
std::string toSjis(const QString& text);
// The host's own UTF-8 texts (layout captions, face names).
inline QString fromUtf8(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }
inline QColor colour(layout::Rgb rgb) { return QColor::fromRgb(rgb); }

}  // namespace tambril::qt
