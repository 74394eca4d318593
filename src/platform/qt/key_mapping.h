#pragma once
// What a key press or an input-method commit puts into the core's key queue: one-byte codes,
// ASCII as typed, the editing and cursor keys as control codes, kana as half-width katakana.

#include <QString>
#include <Qt>
#include <string>

namespace tambril::qt {

// The bytes of one key press (Qt key, modifiers, the text it types); empty when the press is no
// key of the queue (a Ctrl or Alt combination, a key without a one-byte form). A kana layout's
// small ィ/ェ are ｨ/ｪ, the keys of ヰ/ヱ.
std::string keyBytes(int key, Qt::KeyboardModifiers modifiers, const QString& text);

// A text an input method committed: its bytes, small kana full size as the code writes them;
// or, when it holds a character the code cannot send (a kanji), that character and no bytes:
// such a commit is refused whole.
struct CommitBytes {
  std::string bytes;
  QString refused;
};
CommitBytes committedBytes(const QString& text);

}  // namespace tambril::qt
