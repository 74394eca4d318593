#pragma once
// The trainer: the program state, the handlers of every control and menu item, and the
// procedures of the practice modes. Handlers and procedures keep the names the window routes to;
// their bodies live in the file of their subsystem (app/).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/options.h"
#include "app/preferences.h"
#include "app/routing.h"
#include "app/runtime.h"
#include "app/state.h"
#include "morse/random.h"
#include "morse/sound_service.h"

namespace tambril {

class Trainer {
 public:
  Trainer(Host& host, morse::SoundService& sound, Options options = {});

  // Program entry: start-up, then the main loop; returns the exit status when the program ends.
  int run();

  // The handler routed to a name such as "BUTTON1_ON" (app/routing.h); false when there is none.
  bool dispatch(const std::string& handler);

  State& state() { return s; }
  Runtime& runtime() { return rt; }

  // --- start-up and main loop (app/startup.cpp)
  void startUp();
  void mainLoop();
  void rejoin();

  // --- mode menu (app/mode_menu.cpp)
  void LTXT_ON();
  void LRDM_ON();
  void LTR_ON();
  void LBK_ON();
  void CHK_ON();
  void KYOUKA_ON();
  void SOUGOU_ON();
  void TEST_ON();

  // --- reception run control (app/run_control.cpp)
  void BUTTON1_ON();
  void BUTTON2_ON();
  void BUTTON9_ON();
  void PAUSE();
  void OFBTN();
  void ONBTN();

  // --- keyboard-driven modes (app/key_learning.cpp, app/answering.cpp,
  //     app/reinforcement.cpp, app/course.cpp)
  void keyLearning();
  void answering();
  void reinforcement();
  void course();
  // The speed para.ini keeps: the user's own while the course plays at its fixed speed.
  int16_t speedToSave() const;
  // The course's learning order of a language (1 European, 2 Japanese).
  static const std::string& learningOrder(int16_t language);

  // --- speed and tone (app/speed_tone.cpp)
  void SPEED();
  void TONE();
  void BUTTON3_ON();
  void BUTTON4_ON();
  void BUTTON5_ON();
  void BUTTON6_ON();
  void BUTTON7_ON();
  void BUTTON8_ON();

  // --- playback (app/playback.cpp)
  void CWCODE();
  void CWSOUND();
  void CWSTART();
  void CWEND();

  // --- practice text (app/text_setup.cpp)
  void SET();
  void CWMAKE();

  // --- settings (app/settings_handlers.cpp)
  void LEX_ON(int ratio);
  void NUX_ON(int ratio);
  void SYX_ON(int ratio);
  void SP_ON(int spacing);
  void SPC_ON();
  void AUT_ON();
  void MAN_ON();
  void ENG_ON();
  void JAP_ON();
  void CHECK1_ON();
  void CHECK2_ON();
  void CHECK3_ON();

  // --- sentence table (app/sentences.cpp)
  void DATALOAD();
  void BUN_ON();

  // --- parameter file (app/parameters.cpp)
  void readParameters();
  // False when the file could not be written.
  bool writeParameters();

  // --- open, display, print (app/file_commands.cpp)
  void OP_ON();
  void DSP_ON();
  void PRN_ON();

  // --- help, about, fonts (app/help_about_fonts.cpp)
  void HLP_ON();
  void BUTTON10_ON();
  void CW_ON();
  void FONTS_ON();

 private:
  Host& host;
  morse::SoundService& sound;
  Options options;
  State s;
  Runtime rt;
  morse::Random random;
  HandlerMap handlers;

  // Working state of the subsystems; each adds its own members below its marker.
  // -- startup
  void refreshWindow();
  void waitIdle();
  void reportUnreadable(const std::string& file);
  void reportPrintFailure(const std::string& reason);
  int endWithReport(int errorNumber, int errorLine);
  void saveOnClose();
  bool windowShown = false;
  // -- run control
  void focusForRun();
  // -- keyboard modes
  // One key read with the focus on the main window, then a step: what was chosen from the menu
  // meanwhile runs before the key is used, so a mode that the key ends selects mode 1 after it.
  std::string readModeKey();
  std::optional<int16_t> savedSpeedTempo;  // the user's speed, set only while the course runs
  // -- files
  bool keepParameterFile = false;  // para.ini exists but could not be read: quitting leaves it
};

}  // namespace tambril
