// Start-up, the main loop that keeps the window in step with the state and enters the
// keyboard-driven modes, and the program-wide error handler.
#include <cstdio>
#include <exception>
#include <new>
#include <stdexcept>

#include "app/errors.h"
#include "app/mode_menu.h"
#include "app/parameters.h"
#include "app/playback.h"
#include "app/sentences.h"
#include "app/session_restore.h"
#include "app/settings_handlers.h"
#include "app/speed_tone.h"
#include "app/startup.h"
#include "formats/control_names.h"
#include "morse/language.h"
#include "morse/timing.h"
#include "text/number_text.h"
#include "text/sjis.h"

namespace tambril {
namespace {

constexpr int kErrorExitStatus = 1;

void refreshWindow(Core& c);
void waitIdle(Core& c);

struct ErrorReport {
  int number;
  int line;
};

// Errors of our own carry their number and line; the library's get one number per kind.
ErrorReport reportOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(std::move(error));
  } catch (const ProgramError& e) {
    return {e.number, e.line};
  } catch (const std::bad_alloc&) {
    return {kErrorOutOfMemory, 0};
  } catch (const std::out_of_range&) {
    return {kErrorOutOfRange, 0};
  } catch (const std::overflow_error&) {
    return {kErrorOverflow, 0};
  } catch (...) {
    return {kErrorIllegalCall, 0};
  }
}

// The window is gone: a failure to save can only be told on the console.
void saveOnClose(Core& c) {
  if (!c.preferences.saveParametersOnClose) return;
  bool saved = false;
  try {
    saved = writeParameters(c);
  } catch (const std::exception&) {
    saved = false;
  }
  if (!saved) std::fputs("tambril: para.ini could not be saved\n", stderr);
}

}  // namespace

void startUp(Core& c) {
  c.s.endHint = text::sjis("  (この学習を終えるには[ﾘﾀｰﾝ(ｴﾝﾀｰ)]キーを押してください)");
  c.s.appTitle = " TAMBRIL for Windows ";
  c.s.farewellText = text::sjis("ありがとうございました!") + "\r\r" + "  CU AGN 73! de QQ9ZZZ";

  c.s.speedTempo = morse::kDefaultTempo;
  c.s.toneNote = morse::kDefaultToneNote;
  c.s.language = morse::kEuropean;
  c.s.letterRatio = 10;
  c.s.practiceMode = Mode::Sentences;
  c.s.runMode = kContinuousRuns;
  c.s.spacing = 5.0f;
  c.s.spacingText = "5";

  c.host.setTitle(c.s.appTitle + " JAPANESE version");
  DATALOAD(c);
  readParameters(c);
  c.host.showMaximized();
  c.windowShown = true;
  SPEED(c);
  TONE(c);
  LTXT_ON(c);
  AUT_ON(c);
  ENG_ON(c);
  restoreSession(c);
  c.s.bigTextFontSize = static_cast<int16_t>(c.host.bigTextFontSize());
}

void rejoin(Core& c) { c.host.setBigTextFontSize(c.s.bigTextFontSize); }

void mainLoop(Core& c) {
  for (;;) {
    refreshWindow(c);
    const ModeTraits& mode = traitsOf(c.s.practiceMode);
    c.host.setMenuEnabled(control::kPauseMenu, mode.pauseMenu);
    if (mode.keyboardDriven()) {
      mode.drive(c);
      rejoin(c);
    } else {
      waitIdle(c);
    }
  }
}

namespace {

void refreshWindow(Core& c) {
  if (c.s.runMode == kContinuousRuns || c.s.runMode == kStopAfterEachText) {
    c.host.setChecked(control::kRadio3, c.s.runMode == kContinuousRuns);
    c.host.setChecked(control::kRadio4, c.s.runMode == kStopAfterEachText);
  }
  if (c.s.language == morse::kEuropean || c.s.language == morse::kJapanese) {
    c.host.setChecked(control::kRadio1, c.s.language == morse::kEuropean);
    c.host.setChecked(control::kRadio2, c.s.language == morse::kJapanese);
  }
  c.host.setChecked(control::kCheck1, c.s.letterRatio > 0);
  c.host.setChecked(control::kCheck2, c.s.digitRatio > 0);
  c.host.setChecked(control::kCheck3, c.s.symbolRatio > 0);
  c.host.setText(control::kText5, text::numberText(c.s.letterRatio));
  c.host.setText(control::kText6, text::numberText(c.s.digitRatio));
  c.host.setText(control::kText7, text::numberText(c.s.symbolRatio));
  c.host.setText(control::kText8, c.s.spacingText);
  c.host.setText(control::kText9, " ");
  if (!keepsRunText(c)) c.host.setText(control::kText10, " ");
  c.host.setText(control::kText2, " ");
  // The speed box follows a unit chosen in the settings meanwhile.
  if (c.preferences.speedInWpm != c.speedBoxInWpm) SPEED(c);
}

// The Start-driven modes: one command at a time. The sound is closed already, so the end signal
// is dropped; the pair only makes sure nothing is left sounding between commands.
void waitIdle(Core& c) {
  CWEND(c);
  c.sound.closeSound();
  c.host.setFocus(control::kButton1);
  c.rt.waitForCommand();
  CWEND(c);
  c.sound.closeSound();
  if (!keepsRunText(c)) c.host.setText(control::kText10, " ");
}

}  // namespace

void reportUnreadable(Core& c, const std::string& file) {
  static const std::string cannotRead = text::sjis("ファイルを読み込めません");
  c.rt.messageBox(c.s.appTitle, cannotRead + "\r" + text::sjis(file), ButtonSet::Ok, BoxIcon::Exclamation);
}

void reportPrintFailure(Core& c, const std::string& reason) {
  static const std::string cannotPrint = text::sjis("印刷できませんでした");
  c.rt.messageBox(c.s.appTitle, cannotPrint + "\r" + reason, ButtonSet::Ok, BoxIcon::Exclamation);
}

namespace {

int endWithReport(Core& c, int errorNumber, int errorLine) {
  static const std::string report =
      text::sjis("エラー発生！クリックしないで、何かキーを押してください！ 次の結果を連絡してください ERR=");
  const std::string numbers = text::numberText(errorNumber) + " ERL=" + text::numberText(errorLine);
  // For a terminal, and for when there is no window to show the report in.
  std::fprintf(stderr, "tambril: error ERR=%s\n", numbers.c_str());
  try {
    c.sound.stopSound();
    c.sound.closeSound();
    // An error at start-up comes before the window is on the screen: the report needs it.
    if (!c.windowShown) c.host.showMaximized();
    c.windowShown = true;
    for (int i = 0; i < 3; ++i) c.host.beep();
    c.host.setText(control::kText10, report + numbers);
    // Any key ends the report: with the focus on a push button, Space or Return would press it.
    c.host.setFocus(control::kMainForm);
    c.rt.readKey();
  } catch (...) {
    // The window closed meanwhile, or the report itself failed: the program ends all the same.
  }
  return kErrorExitStatus;
}

}  // namespace

int run(Core& c) {
  try {
    startUp(c);
    for (;;) {
      rejoin(c);
      mainLoop(c);
    }
  } catch (const ProgramEnd& end) {
    if (end.windowClosed) saveOnClose(c);
    keepSession(c);
    return end.status;
  } catch (...) {
    const ErrorReport report = reportOf(std::current_exception());
    return endWithReport(c, report.number, report.line);
  }
}

}  // namespace tambril
