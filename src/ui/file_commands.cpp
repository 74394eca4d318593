// The file menu's commands on the sentence table: load a sentence file, show the table entry by
// entry, print it.
#include <cstdint>
#include <filesystem>

#include "app/trainer.h"
#include "text/number_text.h"
#include "text/sjis.h"
#include "ui/print_listing.h"
#include "ui/sentence_encoding.h"
#include "ui/sentence_file.h"

namespace tambril {
namespace {

// Far beyond any sentence file (at most 198 sentences); a bigger file is not one.
constexpr std::uintmax_t kMaxSentenceFileBytes = 16 * 1024 * 1024;

// Both texts are converted once, on the first call; the path is converted each time, because the
// message is put together in Shift-JIS. Encodings other than Utf16 get the not-a-text message.
void refuseSentenceFile(Runtime& rt, const std::string& caption, const std::string& path, FileEncoding encoding) {
  static const std::string notText = text::sjis("文章ファイル（テキスト）ではありません"),
                           utf16 = text::sjis("UTF-16 のファイルは読めません。UTF-8 かシフトJISで保存してください");
  rt.messageBox(caption, (encoding == FileEncoding::Utf16 ? utf16 : notText) + "\r" + text::sjis(path), ButtonSet::Ok,
                BoxIcon::Exclamation);
}

}  // namespace

void Trainer::OP_ON() {
  const std::string path = host.openDialog("Open file", "*.DAT", "text (*.DAT) ", "*.DAT");
  // A lone Esc character from the dialog ends the command with table and display untouched.
  if (path == "\x1b") return;

  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // Checked before reading, so that a file known to be too big is not loaded. If the size cannot
  // be found, the read below decides, and its failure is reported as unreadable.
  if (!error && size > kMaxSentenceFileBytes) return refuseSentenceFile(rt, s.appTitle, path, FileEncoding::NotText);
  const std::optional<std::string> bytes = readFileBytes(path);
  if (!bytes) return reportUnreadable(path);
  const std::optional<std::string> sjisBytes = sentenceFileToSjis(*bytes);
  // The encoding is detected again only to choose between the two messages.
  if (!sjisBytes) return refuseSentenceFile(rt, s.appTitle, path, detectEncoding(*bytes));

  // Sentences join those already in the table, so a second file continues the numbering.
  appendSentences(s, *sjisBytes);
  host.setText("Text10", text::numberText(s.europeanSentenceCount) + text::numberText(s.japaneseSentenceCount));
}

void Trainer::DSP_ON() {
  for (int i = 0; i < kSentenceTableSize; ++i) {
    if (s.sentenceTable[i].empty()) continue;
    // i is the table slot, so Japanese sentences show numbers from 101 up.
    host.setText("Text10", text::numberText(i) + ":" + s.sentenceTable[i]);
    rt.timedWait(20);
  }
}

void Trainer::PRN_ON() {
  static const FontChoice listingFont{.face = "ＭＳ ゴシック", .pointSize = 11};
  host.print("DADORA_dat", listingFont, printListing(s.sentenceTable, host.localDateTime()));
}

}  // namespace tambril
