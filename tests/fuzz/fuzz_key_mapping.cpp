// Key presses and input-method commits of any text: the key queue gets only one-byte codes
// (ASCII or half-width kana), and a refused commit sends nothing.
#include <QString>
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "platform/qt/key_mapping.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tambril;
  if (size < 3) return 0;
  const int key = Qt::Key_Space + data[0] * 257 % 0x1000000;
  const auto modifiers = Qt::KeyboardModifiers(static_cast<int>(data[1]) << 24 & 0x7E000000);
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));

  auto oneByteCodes = [](const std::string& bytes) {
    for (char c : bytes) {
      const auto b = static_cast<unsigned char>(c);
      if (b >= 0x80 && (b < 0xA1 || b > 0xDF)) return false;
    }
    return true;
  };
  const std::string pressed = qt::keyBytes(key, modifiers, text);
  fuzz::require(oneByteCodes(pressed));
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) fuzz::require(pressed.empty());

  const qt::CommitBytes commit = qt::committedBytes(text);
  fuzz::require(oneByteCodes(commit.bytes));
  fuzz::require(commit.refused.isEmpty() || commit.bytes.empty());
  for (char c : commit.bytes) fuzz::require(static_cast<unsigned char>(c) >= 0x20);  // no control codes
  return 0;
}
