#include "platform/qt/fonts.h"

#include <QApplication>

#include "platform/qt/qt_text.h"

namespace tambril::qt {
namespace {

// Fixed-pitch fonts with Japanese glyphs: half-width characters take half the width of
// full-width ones, as the windows' character grids expect.
const QStringList kFixedJapanese{"IPAGothic", "Noto Sans Mono CJK JP"};
const QStringList kJapanese{"IPAGothic", "IPAPGothic", "Noto Sans CJK JP"};

}  // namespace

QStringList familiesFor(const QString& face, bool fixedPitch) {
  QStringList families{face};
  if (face == QStringLiteral("ＭＳ ゴシック")) families << "MS Gothic";
  families << (fixedPitch ? kFixedJapanese : kJapanese);
  families.removeDuplicates();
  return families;
}

QFont uiFont() {
  QFont font = QApplication::font();
  font.setFamilies(familiesFor(font.family(), false));
  return font;
}

QFont fontFor(const layout::FontDesc& desc) {
  if (desc.face.empty()) return uiFont();
  QFont font;
  font.setFamilies(familiesFor(fromUtf8(desc.face), desc.fixedPitch));
  font.setPointSize(desc.points);
  font.setFixedPitch(desc.fixedPitch);
  if (desc.fixedPitch) font.setStyleHint(QFont::TypeWriter);
  return font;
}

QFont fontFor(const FontChoice& choice) {
  QFont font;
  font.setFamilies(familiesFor(fromUtf8(choice.face), false));
  // Qt accepts only sizes above zero, so any other value leaves the default size.
  if (choice.pointSize > 0) font.setPointSize(choice.pointSize);
  font.setWeight(choice.bold ? QFont::Bold : QFont::Normal);
  font.setItalic(choice.italic);
  font.setUnderline(choice.underline);
  font.setStrikeOut(choice.strikeout);
  return font;
}

FontChoice choiceOf(const QFont& font) {
  // pointSize() is -1 for a font sized in pixels, which fontFor then skips.
  return {font.family().toStdString(), font.pointSize(), font.bold(), font.italic(), font.underline(),
          font.strikeOut()};
}

}  // namespace tambril::qt
