#include "app/routing.h"

#include <algorithm>
#include <cctype>

#include "app/file_commands.h"
#include "app/callsign_training.h"
#include "app/head_copy.h"
#include "app/help_about_fonts.h"
#include "app/instant_recognition.h"
#include "app/koch_course.h"
#include "app/mode_menu.h"
#include "app/qso_practice.h"
#include "app/run_control.h"
#include "app/sentences.h"
#include "app/settings_handlers.h"
#include "app/speed_tone.h"
#include "app/weak_drill.h"
#include "app/word_practice.h"

namespace tambril {
namespace {

struct Plain {
  const char* name;
  void (*fn)(Core&);
};
const Plain kPlainHandlers[] = {
    {"BUTTON1_ON", &BUTTON1_ON},   {"BUTTON2_ON", &BUTTON2_ON}, {"BUTTON3_ON", &BUTTON3_ON},
    {"BUTTON4_ON", &BUTTON4_ON},   {"BUTTON5_ON", &BUTTON5_ON}, {"BUTTON6_ON", &BUTTON6_ON},
    {"BUTTON7_ON", &BUTTON7_ON},   {"BUTTON8_ON", &BUTTON8_ON}, {"BUTTON9_ON", &BUTTON9_ON},
    {"BUTTON10_ON", &BUTTON10_ON}, {"ENG_ON", &ENG_ON},         {"JAP_ON", &JAP_ON},
    {"AUT_ON", &AUT_ON},           {"MAN_ON", &MAN_ON},         {"CHECK1_ON", &CHECK1_ON},
    {"CHECK2_ON", &CHECK2_ON},     {"CHECK3_ON", &CHECK3_ON},   {"OP_ON", &OP_ON},
    {"DSP_ON", &DSP_ON},           {"PRN_ON", &PRN_ON},         {"LTXT_ON", &LTXT_ON},
    {"LRDM_ON", &LRDM_ON},         {"LTR_ON", &LTR_ON},         {"LBK_ON", &LBK_ON},
    {"CHK_ON", &CHK_ON},           {"KYOUKA_ON", &KYOUKA_ON},   {"SOUGOU_ON", &SOUGOU_ON},
    {"TEST_ON", &TEST_ON},         {"FONTS_ON", &FONTS_ON},     {"BUN_ON", &BUN_ON},
    {"HLP_ON", &HLP_ON},           {"CW_ON", &CW_ON},           {"WEAKDRILL_ON", &WEAKDRILL_ON},
    {"KOCH_ON", &KOCH_ON},         {"CALLSIGN_ON", &CALLSIGN_ON}, {"WORDS_ON", &WORDS_ON},
    {"QSO_ON", &QSO_ON},           {"HEADCOPY_ON", &HEADCOPY_ON},
    {"INSTANT_ON", &INSTANT_ON},
};

// The numbered settings items: LEX0_ON .. LEX10_ON and their kin.
struct Numbered {
  const char* stem;
  void (*fn)(Core&, int);
};
const Numbered kNumberedHandlers[] = {{"LEX", &LEX_ON}, {"NUX", &NUX_ON}, {"SYX", &SYX_ON}, {"SP", &SP_ON}};

std::string numberedName(const Numbered& h, int n) { return h.stem + std::to_string(n) + "_ON"; }

}  // namespace

HandlerMap bindHandlers(Core& core) {
  HandlerMap handlers;
  for (const Plain& h : kPlainHandlers) handlers[h.name] = [&core, fn = h.fn] { fn(core); };
  for (const Numbered& h : kNumberedHandlers)
    for (int n = 0; n <= 10; ++n) handlers[numberedName(h, n)] = [&core, fn = h.fn, n] { fn(core, n); };
  return handlers;
}

const std::vector<std::string>& handlerNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Plain& h : kPlainHandlers) out.push_back(h.name);
    for (const Numbered& h : kNumberedHandlers)
      for (int n = 0; n <= 10; ++n) out.push_back(numberedName(h, n));
    return out;
  }();
  return names;
}

std::optional<std::string> handlerFor(std::string_view name) {
  std::string upper(name);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  static const std::pair<const char*, const char*> kBindings[] = {
      {"RADIO1", "ENG_ON"}, {"RADIO2", "JAP_ON"}, {"RADIO3", "AUT_ON"}, {"RADIO4", "MAN_ON"}};
  for (auto [control, handler] : kBindings)
    if (upper == control) return std::string(handler);
  std::string handler = upper + "_ON";
  const auto& names = handlerNames();
  if (std::find(names.begin(), names.end(), handler) == names.end()) return std::nullopt;
  return handler;
}

}  // namespace tambril
