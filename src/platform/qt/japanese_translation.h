#pragma once

#include <QCoreApplication>

namespace tambril::qt {

// Loads Qt's own Japanese texts so that standard buttons read はい, いいえ, キャンセル.
// False when the translation is not installed; the buttons stay English then.
bool installJapaneseTranslation(QCoreApplication& app);

}  // namespace tambril::qt
