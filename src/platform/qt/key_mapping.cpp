/*
 * Translates typed characters into the one-byte codes of the queue. A key press drops what has no
 * such code, while a commit is all or nothing.
 */
#include "platform/qt/key_mapping.h"

#include <QList>

#include "text/kana.h"

namespace tambril::qt {
namespace {

bool isControl(char32_t c) { return c < 0x20 || c == 0x7F; }  // they come only from the keys below

}  // namespace

std::string keyBytes(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  // Shift is not tested, so shifted characters pass and Shift+Tab, which Qt reports as Backtab,
  // gives a tab.
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return "\r";
    case Qt::Key_Escape: return "\x1b";
    case Qt::Key_Backspace: return "\b";
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return "\t";
    case Qt::Key_Right: return "\x1c";
    case Qt::Key_Left: return "\x1d";
    case Qt::Key_Up: return "\x1e";
    case Qt::Key_Down: return "\x1f";
    case Qt::Key_Home: return "\x0b";
    default: break;
  }
  std::string bytes;
  // toUcs4 joins surrogate pairs, so each c is a whole character.
  for (char32_t c : text.toUcs4())
    if (!isControl(c))
      if (auto half = text::halfWidthBytes(c)) bytes += *half;
  return bytes;
}

CommitBytes committedBytes(const QString& text) {
  CommitBytes out;
  for (char32_t c : text.toUcs4()) {
    if (isControl(c)) continue;
    if (auto half = text::committedKanaBytes(c)) {
      out.bytes += *half;
    } else {
      // Bytes already gathered are dropped: a kana followed by a kanji yields no bytes and the
      // kanji in refused.
      out.bytes.clear();
      out.refused = QString::fromUcs4(&c, 1);
      break;
    }
  }
  return out;
}

}  // namespace tambril::qt
