// The file menu's commands on the sentence table: load a sentence file, show the table entry by
// entry, print it.
#include "app/file_commands.h"
#include "app/startup.h"
#include "formats/control_names.h"
#include "formats/print_listing.h"
#include "formats/sentence_encoding.h"
#include "formats/sentence_file.h"
#include "text/number_text.h"
#include "text/sjis.h"

namespace tambril {
// Both refusals return before anything is changed, so the table and lastSentenceFile move
// together: the remembered path is that of the last file really appended.
bool appendSentenceFile(Core& c, const std::string& path) {
  const LoadedText file = loadTextFile(path, text::TextUse::Sounded, kMaxSentenceFileBytes);
  if (file.unreadable) {
    reportUnreadable(c, path);
    return false;
  }
  // A file can be read and still be refused; file.refusal then holds the reason, and only past
  // this check may file.sjis be dereferenced.
  if (!file.sjis) {
    c.rt.messageBox(c.s.appTitle, file.refusal + "\r" + text::sjis(path), ButtonSet::Ok, BoxIcon::Exclamation);
    return false;
  }
  appendSentences(c.s.sentences, *file.sjis);
  c.lastSentenceFile = path;
  return true;
}

void OP_ON(Core& c) {
  const std::string path = c.host.openDialog("Open file", "*.DAT", "text (*.DAT) ", "*.DAT");
  // openDialog answers a cancel with the single character 27, not with an empty string.
  if (path == "\x1b") return;
  if (!appendSentenceFile(c, path)) return;
  c.host.setText(control::kText10,
                 text::numberText(c.s.sentences.europeanCount) + text::numberText(c.s.sentences.japaneseCount));
}

void DSP_ON(Core& c) {
  // The whole table is walked, not just the filled count, because empty entries may lie between
  // used ones; the number shown is the table index and so may jump.
  for (int i = 0; i < kSentenceTableSize; ++i) {
    if (c.s.sentences.entries[i].empty()) continue;
    c.host.setText(control::kText10, text::numberText(i) + ":" + c.s.sentences.entries[i]);
    // Every entry goes to the same Text10, so without a wait each would be replaced at once.
    c.rt.timedWait(20);
  }
}

void PRN_ON(Core& c) {
  static const FontChoice listingFont{.face = "ＭＳ ゴシック", .pointSize = 11};
  const PrintResult printed =
      c.host.print("DADORA_dat", listingFont, printListing(c.s.sentences.entries, c.host.localDateTime()));
  // A cancelled print ends silently; only a failure carries a reason to show.
  if (printed.outcome == PrintResult::Failed) reportPrintFailure(c, printed.reason);
}

}  // namespace tambril
