/*
 * Reads a text file within a size limit, detects its encoding and converts it to Shift-JIS, or
 * records why it cannot be used. The branches exclude each other, so a result gets just one of
 * converted text, the unreadable mark or a refusal message.
 */
#include "formats/sentence_encoding.h"

#include "text/file_bytes.h"
#include "text/sjis.h"

namespace tambril {
namespace {

using text::FileEncoding;

std::string refusalOf(FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::Utf16: return text::sjis("UTF-16 のファイルは読めません。\rUTF-8 かシフトJISで保存してください");
    case FileEncoding::Utf32: return text::sjis("UTF-32 のファイルは読めません。\rUTF-8 かシフトJISで保存してください");
    case FileEncoding::Mixed:
      return text::sjis("UTF-8 の行とシフトJISの行が混じっています。\rどちらか一つで保存してください");
    case FileEncoding::Unknown: return text::sjis("UTF-8 としてもシフトJISとしても読めない文字があります");
    // These have no message of their own and fall to the general one after the switch.
    case FileEncoding::Binary:
    case FileEncoding::ShiftJis:
    case FileEncoding::Utf8: break;
  }
  return text::sjis("文章ファイル（テキスト）ではありません");
}

// Whole megabytes by integer division: 16 * 1024 * 1024 bytes shows as 16, while a limit below one
// megabyte would show as 0.
std::string tooLarge(size_t maxBytes) {
  return text::sjis("ファイルが大きすぎます（" + std::to_string(maxBytes / (1024 * 1024)) + " MB まで）");
}

}  // namespace

LoadedText loadTextFile(const std::filesystem::path& file, text::TextUse use, size_t maxBytes) {
  using Failure = text::FileBytes::Failure;
  LoadedText loaded;
  const text::FileBytes read = text::readFileBytes(file, maxBytes);
  if (read.failure == Failure::TooLarge) {
    loaded.refusal = tooLarge(maxBytes);
  } else if (read.failure != Failure::None) {
    loaded.unreadable = true;
  } else if (const FileEncoding encoding = text::detectEncoding(read.bytes); !text::readable(encoding)) {
    loaded.refusal = refusalOf(encoding);
  } else {
    loaded.sjis = text::convertToSjis(read.bytes, encoding, use);
  }
  return loaded;
}

}  // namespace tambril
