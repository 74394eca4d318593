#pragma once
// What the practice core asks of the desktop. The core never touches the window system itself:
// the Qt host (platform/qt) serves the real window, the scripted host (platform/test) serves tests.
// Every text crossing this interface is Shift-JIS; the host converts for display.
// All calls come from the one thread that runs the core (the GUI thread).

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/command_names.h"
#include "formats/control_names.h"
#include "formats/date_time.h"
#include "text/copy_alignment.h"

namespace tambril {

using Clock = std::chrono::steady_clock;

enum class ButtonSet { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class BoxIcon { None, Stop, Question, Exclamation, Information };

// Which button closed a message box.
enum BoxAnswer : int { kAnswerOk = 0, kAnswerCancel = 1, kAnswerAbort = 2, kAnswerRetry = 3,
                       kAnswerIgnore = 4, kAnswerYes = 5, kAnswerNo = 6 };

struct FontChoice {
  std::string face;  // as the window system names it (UTF-8)
  int pointSize = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  bool operator==(const FontChoice&) const = default;
};

// How a print ended. The reason of a failure is Shift-JIS and names the file or printer.
struct PrintResult {
  enum Outcome { Printed, Cancelled, Failed };
  Outcome outcome = Printed;
  std::string reason;
  static PrintResult printed() { return {Printed, {}}; }
  static PrintResult cancelled() { return {Cancelled, {}}; }
  static PrintResult failed(std::string why) { return {Failed, std::move(why)}; }
  bool operator==(const PrintResult&) const = default;
};

// The copy check's box for what the user copied.
struct CopyBox {
  std::string title, prompt;  // Shift-JIS
  bool romaji = false;        // Latin letters build kana as they are typed
  std::string typed;          // what the user typed along during the run, to correct (Shift-JIS)
  size_t mostCharacters = 0;  // a longer copy is cut to this many characters, with a note
};

// The Koch course's dialog before a session: what has been learned, and the level to practise.
struct KochLevelRequest {
  std::string caption;  // Shift-JIS
  std::string summary;  // Shift-JIS lines (character 13 between): the level, the characters, recent sessions
  int level = 0;        // the level kept
  int lowest = 0, highest = 0;
};

// One field of a practice's dialog of its choices.
struct Choice {
  enum Kind { Number, Toggle, OneOf };
  Kind kind = Number;
  std::string label;                 // Shift-JIS
  int value = 0;                     // the number, 0/1 of a toggle, the index of the option
  int minimum = 0, maximum = 0;      // of a number
  std::vector<std::string> options;  // of OneOf, Shift-JIS

  static Choice number(std::string label, int value, int minimum, int maximum) {
    return Choice{Number, std::move(label), value, minimum, maximum, {}};
  }
  static Choice toggle(std::string label, bool on) { return Choice{Toggle, std::move(label), on ? 1 : 0, 0, 1, {}}; }
  static Choice oneOf(std::string label, int value, std::vector<std::string> options) {
    return Choice{OneOf, std::move(label), value, 0, 0, std::move(options)};
  }
};

// Where the host delivers what the user does. The host calls these while it handles events,
// that is from inside waitEvents() or a modal dialog.
class Inbox {
 public:
  virtual ~Inbox() = default;
  // A click or menu choice, already routed to its command.
  virtual void postCommand(command::Id command) = 0;
  // One typed key as the one-byte code of the key queue.
  virtual void postKey(unsigned char key) = 0;
  // The user closed the main window: the program ends as soon as control is back in the core.
  virtual void windowClosing() = 0;
};

class Host {
 public:
  virtual ~Host() = default;

  virtual void attach(Inbox& inbox) = 0;

  // --- main window
  virtual void setTitle(const std::string& text) = 0;
  virtual void setText(control::Id control, const std::string& text) = 0;
  virtual std::string text(control::Id control) = 0;
  virtual void setChecked(control::Id control, bool on) = 0;
  virtual void setEnabled(control::Id control, bool on) = 0;
  virtual void setMenuEnabled(control::MenuId entry, bool on) = 0;
  // control::kMainForm gives the focus to the window itself.
  virtual void setFocus(control::Id control) = 0;
  virtual void activateMainWindow() = 0;
  virtual void showMaximized() = 0;
  virtual int bigTextFontSize() = 0;  // points of Text10
  virtual void setBigTextFontSize(int points) = 0;
  virtual void setBigTextFont(const FontChoice& font) = 0;

  // --- events and time
  // Handles the pending events; when none were pending, sleeps until one arrives or until
  // `until` (Clock::time_point::max() for no limit). Never spins.
  virtual void waitEvents(Clock::time_point until) = 0;
  // Handles the pending events without sleeping.
  virtual void pumpEvents() = 0;
  virtual Clock::time_point now() = 0;
  virtual DateTime localDateTime() = 0;
  // The signal beep: through the program's own sound output where it has one (see
  // SoundService::beep), else the system bell.
  virtual void beep() = 0;

  // --- modal dialogs
  virtual int messageBox(const std::string& caption, const std::string& text, ButtonSet buttons,
                         BoxIcon icon) = 0;
  // The text typed (at most 64 characters), or "\x1b" when cancelled.
  virtual std::string inputDialog(const std::string& title, const std::string& prompt,
                                  const std::string& defaultText) = 0;
  // A local file path (in the file system's encoding), or "\x1b" when cancelled.
  virtual std::string openDialog(const std::string& title, const std::string& initialName,
                                 const std::string& filterDescription, const std::string& pattern) = 0;
  // The chosen font, or nullopt when cancelled.
  virtual std::optional<FontChoice> fontDialog() = 0;
  // Shows the Print dialog and prints the lines in the font, one line height apart, from the top
  // left of the printable area, going on to a new page when a page is full.
  // Cancelled when the dialog was; Failed when the printer did not start or the document was not
  // written whole.
  virtual PrintResult print(const std::string& documentName, const FontChoice& font,
                            const std::vector<std::string>& lines) = 0;

  // The copy check: a multi-line box for what the user copied, holding `box.typed` at first,
  // returned in Shift-JIS with kana as half-width bytes; nullopt when cancelled.
  virtual std::optional<std::string> askCopy(const CopyBox& box) = 0;
  // The line under the display where keys typed along during a run show (Shift-JIS); nullopt
  // hides it.
  virtual void showCopyLine(const std::optional<std::string>& typed) = 0;
  // A practice's choices, shown as they are: the values as the user left them, in order, or
  // nullopt when cancelled.
  virtual std::optional<std::vector<int>> askChoices(const std::string& title, const std::vector<Choice>& choices) = 0;
  // The copy aligned with the text sent, each character with its verdict, and the accuracy.
  virtual void showCopyCheck(const std::string& title, const text::CopyCheck& check) = 0;

  // The level to practise at, chosen in the Koch course's dialog from the one kept (the learner
  // may pick another, step back one or start again); nullopt when cancelled.
  virtual std::optional<int> chooseKochLevel(const KochLevelRequest& request) = 0;

  // --- help window Form2 (at most one)
  virtual void openHelpWindow(const std::vector<std::string>& lines) = 0;
  virtual bool helpWindowOpen() = 0;
  // Brings the open help window to the front and gives it the focus.
  virtual void raiseHelpWindow() = 0;
  virtual void closeHelpWindow() = 0;
};

}  // namespace tambril
