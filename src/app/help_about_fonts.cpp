// The help window, the about box and the choice of the big display's font.
#include <filesystem>
#include <vector>

#include "app/help_about_fonts.h"
#include "text/lines.h"
#include "text/sjis.h"
#include "formats/sentence_encoding.h"

namespace tambril {
namespace {

constexpr const char* kHelpDocument = "TMB.DOC";
// The grid of the help window; lines beyond it are not shown.
constexpr size_t kHelpGridLines = 124;

// The first usable help document: in the current directory, beside the program, then where the
// program is installed. A file that is missing, too large or no text does not hide the next.
std::optional<std::string> helpDocument(const std::string& programDir) {
  std::vector<std::filesystem::path> places{kHelpDocument};
  if (!programDir.empty()) {
    places.push_back(std::filesystem::path(programDir) / kHelpDocument);
    places.push_back(std::filesystem::path(programDir) / ".." / "share" / "tambril" / kHelpDocument);
  }
  for (const std::filesystem::path& place : places)
    if (LoadedText loaded = loadTextFile(place, text::TextUse::Read, kMaxDocumentBytes); loaded.sjis)
      return std::move(loaded.sjis);
  return std::nullopt;
}

std::vector<std::string> helpLines(const std::string& programDir) {
  const std::optional<std::string> document = helpDocument(programDir);
  if (!document) {
    static const std::vector<std::string> missing{text::sjis("説明書 TMB.DOC を読み込めませんでした。"),
                                                  text::sjis("TMB.DOC をプログラムと同じフォルダーに置いてください。")};
    return missing;
  }
  std::vector<std::string> lines = text::splitLines(*document);
  if (lines.size() > kHelpGridLines) lines.resize(kHelpGridLines);
  return lines;
}

}  // namespace

// A second choice of the help while the window is open (this command is then still waiting)
// brings the one window back to the front.
void HLP_ON(Core& c) {
  if (c.host.helpWindowOpen()) return c.host.raiseHelpWindow();
  c.host.openHelpWindow(helpLines(c.options.programDir));
  // However the wait ends, the window goes with it.
  struct CloseOnExit {
    Host& host;
    ~CloseOnExit() { host.closeHelpWindow(); }
  } closeOnExit{c.host};
  c.rt.serveCommandsUntil([&c] { return !c.host.helpWindowOpen(); });
}

void BUTTON10_ON(Core& c) { c.host.closeHelpWindow(); }

void CW_ON(Core& c) {
  static const std::string tail =
      std::string(" JAPANESE Version") + "1.05" + "\r\r" + text::sjis("欧文・和文 モールス符号 受信練習");
  c.s.aboutText = c.s.appTitle + tail;
  c.rt.messageBox("information", c.s.aboutText, ButtonSet::Ok, BoxIcon::None);
}

void FONTS_ON(Core& c) {
  if (std::optional<FontChoice> choice = c.host.fontDialog()) {
    c.host.setBigTextFont(*choice);
    c.chosenFont = choice;
  }
}

}  // namespace tambril
