#include "app/routing.h"

#include <algorithm>
#include <cctype>

#include "app/trainer.h"

namespace tambril {
namespace {

struct Plain {
  const char* name;
  void (Trainer::*fn)();
};
const Plain kPlainHandlers[] = {
    {"BUTTON1_ON", &Trainer::BUTTON1_ON},
    {"BUTTON2_ON", &Trainer::BUTTON2_ON},
    {"BUTTON3_ON", &Trainer::BUTTON3_ON},
    {"BUTTON4_ON", &Trainer::BUTTON4_ON},
    {"BUTTON5_ON", &Trainer::BUTTON5_ON},
    {"BUTTON6_ON", &Trainer::BUTTON6_ON},
    {"BUTTON7_ON", &Trainer::BUTTON7_ON},
    {"BUTTON8_ON", &Trainer::BUTTON8_ON},
    {"BUTTON9_ON", &Trainer::BUTTON9_ON},
    {"BUTTON10_ON", &Trainer::BUTTON10_ON},
    {"ENG_ON", &Trainer::ENG_ON},
    {"JAP_ON", &Trainer::JAP_ON},
    {"AUT_ON", &Trainer::AUT_ON},
    {"MAN_ON", &Trainer::MAN_ON},
    {"CHECK1_ON", &Trainer::CHECK1_ON},
    {"CHECK2_ON", &Trainer::CHECK2_ON},
    {"CHECK3_ON", &Trainer::CHECK3_ON},
    {"OP_ON", &Trainer::OP_ON},
    {"DSP_ON", &Trainer::DSP_ON},
    {"PRN_ON", &Trainer::PRN_ON},
    {"LTXT_ON", &Trainer::LTXT_ON},
    {"LRDM_ON", &Trainer::LRDM_ON},
    {"LTR_ON", &Trainer::LTR_ON},
    {"LBK_ON", &Trainer::LBK_ON},
    {"CHK_ON", &Trainer::CHK_ON},
    {"KYOUKA_ON", &Trainer::KYOUKA_ON},
    {"SOUGOU_ON", &Trainer::SOUGOU_ON},
    {"TEST_ON", &Trainer::TEST_ON},
    {"FONTS_ON", &Trainer::FONTS_ON},
    {"BUN_ON", &Trainer::BUN_ON},
    {"HLP_ON", &Trainer::HLP_ON},
    {"CW_ON", &Trainer::CW_ON},
};

// The numbered settings items: LEX0_ON .. LEX10_ON and their kin.
struct Numbered {
  const char* stem;
  void (Trainer::*fn)(int);
};
const Numbered kNumberedHandlers[] = {
    {"LEX", &Trainer::LEX_ON}, {"NUX", &Trainer::NUX_ON}, {"SYX", &Trainer::SYX_ON}, {"SP", &Trainer::SP_ON}};

std::string numberedName(const Numbered& h, int n) { return h.stem + std::to_string(n) + "_ON"; }

}  // namespace

HandlerMap bindHandlers(Trainer& trainer) {
  HandlerMap handlers;
  for (const Plain& h : kPlainHandlers) handlers[h.name] = [&trainer, fn = h.fn] { (trainer.*fn)(); };
  for (const Numbered& h : kNumberedHandlers)
    for (int n = 0; n <= 10; ++n) handlers[numberedName(h, n)] = [&trainer, fn = h.fn, n] { (trainer.*fn)(n); };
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
