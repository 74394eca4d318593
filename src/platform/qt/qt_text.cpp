/*
 * Converts text between the core's Shift-JIS and Qt's strings, by way of UTF-8.
 */
#include "platform/qt/qt_text.h"

#include "text/sjis.h"

namespace tambril::qt {

QString fromSjis(std::string_view sjis) {
  QString text = fromUtf8(text::utf8(sjis));
  // Pairs first, or 13 10 would give two breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

std::string toSjis(const QString& text) { return text::sjis(text.toStdString()); }

}  // namespace tambril::qt
