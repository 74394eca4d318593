// Start-up, the main loop that keeps the window in step with the state and enters the
// keyboard-driven modes, and the program-wide error handler.
#include <cstdio>
#include <exception>
#include <new>
#include <stdexcept>

#include "app/errors.h"
#include "app/trainer.h"
#include "formats/control_names.h"
#include "morse/language.h"
#include "morse/practice_mode.h"
#include "morse/timing.h"
#include "text/number_text.h"
#include "text/sjis.h"

namespace tambril {
namespace {

constexpr int kErrorExitStatus = 1;

struct ErrorReport {
  int number;
  int line;
};

// Errors of our own carry their number and line; the library's get one number per kind.
ErrorReport reportOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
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

}  // namespace

int Trainer::run() {
  try {
    startUp();
    for (;;) {
      rejoin();
      mainLoop();
    }
  } catch (const ProgramEnd& end) {
    if (end.windowClosed) saveOnClose();
    return end.status;
  } catch (...) {
    const ErrorReport report = reportOf(std::current_exception());
    return endWithReport(report.number, report.line);
  }
}

// The window is gone: a failure to save can only be told on the console.
void Trainer::saveOnClose() {
  if (!options.preferences().saveParametersOnClose) return;
  bool saved = false;
  try {
    saved = writeParameters();
  } catch (const std::exception&) {
    saved = false;
  }
  if (!saved) std::fputs("tambril: para.ini could not be saved\n", stderr);
}

void Trainer::startUp() {
  s.endHint = text::sjis("  (この学習を終えるには[ﾘﾀｰﾝ(ｴﾝﾀｰ)]キーを押してください)");
  s.appTitle = " TAMBRIL for Windows ";
  s.farewellText = text::sjis("ありがとうございました!") + "\r\r" + "  CU AGN 73! de QQ9ZZZ";

  s.speedTempo = morse::kDefaultTempo;
  s.toneNote = morse::kDefaultToneNote;
  s.language = morse::kEuropean;
  s.letterRatio = 10;
  s.practiceMode = morse::mode::kSentences;
  s.runMode = kContinuousRuns;
  s.spacing = 5.0f;
  s.spacingText = "5";

  host.setTitle(s.appTitle + " JAPANESE version");
  DATALOAD();
  readParameters();
  host.showMaximized();
  windowShown = true;
  SPEED();
  TONE();
  LTXT_ON();
  AUT_ON();
  ENG_ON();
  s.bigTextFontSize = static_cast<int16_t>(host.bigTextFontSize());
}

void Trainer::rejoin() { host.setBigTextFontSize(s.bigTextFontSize); }

void Trainer::mainLoop() {
  for (;;) {
    refreshWindow();
    host.setMenuEnabled(control::kPauseMenu, s.practiceMode == morse::mode::kLetters);
    switch (s.practiceMode) {
      case 4:
        LBK_ON();
        keyLearning();
        rejoin();
        continue;
      case 5:
        CHK_ON();
        answering();
        rejoin();
        continue;
      case 6:
        KYOUKA_ON();
        host.setMenuEnabled(control::kPauseMenu, true);
        reinforcement();
        rejoin();
        continue;
      case 7:
        SOUGOU_ON();
        host.setMenuEnabled(control::kPauseMenu, true);
        course();
        rejoin();
        continue;
      default:
        waitIdle();
    }
  }
}

void Trainer::refreshWindow() {
  if (s.runMode == kContinuousRuns || s.runMode == kStopAfterEachText) {
    host.setChecked(control::kRadio3, s.runMode == kContinuousRuns);
    host.setChecked(control::kRadio4, s.runMode == kStopAfterEachText);
  }
  if (s.language == morse::kEuropean || s.language == morse::kJapanese) {
    host.setChecked(control::kRadio1, s.language == morse::kEuropean);
    host.setChecked(control::kRadio2, s.language == morse::kJapanese);
  }
  host.setChecked(control::kCheck1, s.letterRatio > 0);
  host.setChecked(control::kCheck2, s.digitRatio > 0);
  host.setChecked(control::kCheck3, s.symbolRatio > 0);
  host.setText(control::kText5, text::numberText(s.letterRatio));
  host.setText(control::kText6, text::numberText(s.digitRatio));
  host.setText(control::kText7, text::numberText(s.symbolRatio));
  host.setText(control::kText8, s.spacingText);
  host.setText(control::kText9, " ");
  host.setText(control::kText10, " ");
  host.setText(control::kText2, " ");
}

// The Start-driven modes: one command at a time. The sound is closed already, so the end signal
// is dropped; the pair only makes sure nothing is left sounding between commands.
void Trainer::waitIdle() {
  CWEND();
  sound.closeSound();
  host.setFocus(control::kButton1);
  rt.waitForCommand();
  CWEND();
  sound.closeSound();
  host.setText(control::kText10, " ");
}

void Trainer::reportUnreadable(const std::string& file) {
  static const std::string cannotRead = text::sjis("ファイルを読み込めません");
  rt.messageBox(s.appTitle, cannotRead + "\r" + text::sjis(file), ButtonSet::Ok, BoxIcon::Exclamation);
}

void Trainer::reportPrintFailure(const std::string& reason) {
  static const std::string cannotPrint = text::sjis("印刷できませんでした");
  rt.messageBox(s.appTitle, cannotPrint + "\r" + reason, ButtonSet::Ok, BoxIcon::Exclamation);
}

int Trainer::endWithReport(int errorNumber, int errorLine) {
  static const std::string report =
      text::sjis("エラー発生！クリックしないで、何かキーを押してください！ 次の結果を連絡してください ERR=");
  const std::string numbers = text::numberText(errorNumber) + " ERL=" + text::numberText(errorLine);
  // For a terminal, and for when there is no window to show the report in.
  std::fprintf(stderr, "tambril: error ERR=%s\n", numbers.c_str());
  try {
    sound.stopSound();
    sound.closeSound();
    // An error at start-up comes before the window is on the screen: the report needs it.
    if (!windowShown) host.showMaximized();
    windowShown = true;
    for (int i = 0; i < 3; ++i) host.beep();
    host.setText(control::kText10, report + numbers);
    // Any key ends the report: with the focus on a push button, Space or Return would press it.
    host.setFocus(control::kMainForm);
    rt.readKey();
  } catch (...) {
    // The window closed meanwhile, or the report itself failed: the program ends all the same.
  }
  return kErrorExitStatus;
}

}  // namespace tambril
