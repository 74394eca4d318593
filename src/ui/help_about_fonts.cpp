// The help window, the about box and the choice of the big display's font.
#include <filesystem>
#include <vector>

#include "app/trainer.h"
#include "text/sjis.h"
#include "ui/sentence_encoding.h"
#include "ui/sentence_file.h"

namespace tambril {
namespace {

constexpr const char* kHelpDocument = "TMB.DOC";
// The grid of the help window; lines beyond it are not shown.
constexpr size_t kHelpGridLines = 124;

// Lines end as in sentence files: at CR or CR LF; a lone LF stays in its line, NUL bytes are
// dropped and a Ctrl-Z as the last byte is no part of the text.
// The help document from the current directory, else from beside the installed program.
std::optional<std::string> readHelpDocument(const std::string& programDir) {
  if (auto bytes = readFileBytes(kHelpDocument)) return bytes;
  if (programDir.empty()) return std::nullopt;
  return readFileBytes(std::filesystem::path(programDir) / kHelpDocument);
}

std::vector<std::string> helpLines(const std::string& programDir) {
  std::optional<std::string> document;
  if (auto bytes = readHelpDocument(programDir)) document = documentToSjis(*bytes);
  if (!document) {
    static const std::vector<std::string> missing{text::sjis("説明書 TMB.DOC を読み込めませんでした。"),
                                                  text::sjis("TMB.DOC をプログラムと同じフォルダーに置いてください。")};
    return missing;
  }
  std::vector<std::string> lines = splitLines(*document);
  if (lines.size() > kHelpGridLines) lines.resize(kHelpGridLines);
  return lines;
}

}  // namespace

// A second choice of the help while the window is open (this command is then still waiting)
// brings the one window back to the front.
void Trainer::HLP_ON() {
  if (host.helpWindowOpen()) return host.raiseHelpWindow();
  host.openHelpWindow(helpLines(options.programDir));
  // However the wait ends, the window goes with it.
  struct CloseOnExit {
    Host& host;
    ~CloseOnExit() { host.closeHelpWindow(); }
  } closeOnExit{host};
  rt.serveCommandsUntil([this] { return !host.helpWindowOpen(); });
}

void Trainer::BUTTON10_ON() { host.closeHelpWindow(); }

void Trainer::CW_ON() {
  static const std::string tail =
      std::string(" JAPANESE Version") + "1.05" + "\r\r" + text::sjis("欧文・和文 モールス符号 受信練習");
  s.aboutText = s.appTitle + tail;
  rt.messageBox("information", s.aboutText, ButtonSet::Ok, BoxIcon::None);
}

void Trainer::FONTS_ON() {
  if (std::optional<FontChoice> choice = host.fontDialog()) host.setBigTextFont(*choice);
}

}  // namespace tambril
