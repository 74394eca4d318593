// The file menu's commands on the sentence table: load a sentence file, show the table entry by
// entry, print it.
#include "app/trainer.h"
#include "formats/control_names.h"
#include "formats/print_listing.h"
#include "formats/sentence_encoding.h"
#include "formats/sentence_file.h"
#include "text/number_text.h"
#include "text/sjis.h"

namespace tambril {
void Trainer::OP_ON() {
  const std::string path = host.openDialog("Open file", "*.DAT", "text (*.DAT) ", "*.DAT");
  if (path == "\x1b") return;

  const LoadedText file = loadTextFile(path, text::TextUse::Sounded, kMaxSentenceFileBytes);
  if (file.unreadable) return reportUnreadable(path);
  if (!file.sjis) {
    rt.messageBox(s.appTitle, file.refusal + "\r" + text::sjis(path), ButtonSet::Ok, BoxIcon::Exclamation);
    return;
  }

  appendSentences(s.sentences, *file.sjis);
  host.setText(control::kText10,
               text::numberText(s.sentences.europeanCount) + text::numberText(s.sentences.japaneseCount));
}

void Trainer::DSP_ON() {
  for (int i = 0; i < kSentenceTableSize; ++i) {
    if (s.sentences.entries[i].empty()) continue;
    host.setText(control::kText10, text::numberText(i) + ":" + s.sentences.entries[i]);
    rt.timedWait(20);
  }
}

void Trainer::PRN_ON() {
  static const FontChoice listingFont{.face = "ＭＳ ゴシック", .pointSize = 11};
  const PrintResult printed =
      host.print("DADORA_dat", listingFont, printListing(s.sentences.entries, host.localDateTime()));
  if (printed.outcome == PrintResult::Failed) reportPrintFailure(printed.reason);
}

}  // namespace tambril
