#pragma once
// What a key press or an input-method commit puts into the core's key queue: one-byte codes,
// ASCII as typed, the editing and cursor keys as control codes, kana as half-width katakana.

#include <QString>
#include <Qt>
#include <string>

namespace tambril::qt {

// The bytes of one key press (Qt key, modifiers, the text it types); empty when the press is no
// key of the queue (a Ctrl or Alt combination, a key without a one-byte form).
std::string keyBytes(int key, Qt::KeyboardModifiers modifiers, const QString& text);

// The bytes of a text an input method committed; characters without a half-width form are left out.
std::string committedBytes(const QString& text);

}  // namespace tambril::qt
