#include "app/trainer.h"

#include <random>

#include "app/errors.h"

namespace tambril {
namespace {

uint64_t seedFrom(const Options& options) {
  if (options.seed) return *options.seed;
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace

Trainer::Trainer(Host& host_, morse::SoundService& sound_, Options options_)
    : host(host_),
      sound(sound_),
      options(std::move(options_)),
      rt(host_, [this](const std::string& handler) { dispatch(handler); }),
      random(seedFrom(options)) {
  buildHandlerTable();
}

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

void Trainer::buildHandlerTable() {
  for (const Plain& h : kPlainHandlers) handlers[h.name] = [this, fn = h.fn] { (this->*fn)(); };
  for (const Numbered& h : kNumberedHandlers)
    for (int n = 0; n <= 10; ++n) handlers[numberedName(h, n)] = [this, fn = h.fn, n] { (this->*fn)(n); };
}

const std::vector<std::string>& Trainer::handlerNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Plain& h : kPlainHandlers) out.push_back(h.name);
    for (const Numbered& h : kNumberedHandlers)
      for (int n = 0; n <= 10; ++n) out.push_back(numberedName(h, n));
    return out;
  }();
  return names;
}

bool Trainer::dispatch(const std::string& handler) {
  auto it = handlers.find(handler);
  if (it == handlers.end()) return false;
  // A file that cannot be read ends only the command that needed it, even inside a mode.
  try {
    it->second();
  } catch (const FileUnreadable& e) {
    reportUnreadable(e.file.string());
  }
  return true;
}

}  // namespace tambril
