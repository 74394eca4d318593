// The help window, the about box and the choice of the big display's font.
#include <filesystem>
#include <vector>

#include "app/help_about_fonts.h"
#include "formats/help_document.h"
#include "text/sjis.h"

namespace tambril {
namespace {

constexpr const char* kHelpDocument = "TMB.DOC";

// The help document in the current directory, beside the program, then where the program is
// installed.
std::vector<std::string> helpLines(const std::string& programDir) {
  std::vector<std::filesystem::path> places{kHelpDocument};
  if (!programDir.empty()) {
    places.push_back(std::filesystem::path(programDir) / kHelpDocument);
    places.push_back(std::filesystem::path(programDir) / ".." / "share" / "tambril" / kHelpDocument);
  }
  if (std::optional<std::vector<std::string>> lines = readHelpDocument(places)) return std::move(*lines);
  static const std::vector<std::string> missing{text::sjis("説明書 TMB.DOC を読み込めませんでした。"),
                                                text::sjis("TMB.DOC をプログラムと同じフォルダーに置いてください。")};
  return missing;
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
