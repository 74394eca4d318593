/*
 * Turns command ids into names and handler names back into ids. Both directions go through
 * nameOf(), so the two tables alone decide the names: the plain one is indexed by id and must
 * follow the order of the enum. commandOfHandler() builds the handler names in turn until one is
 * equal.
 */
#include "formats/command_names.h"

#include <array>

namespace tambril::command {
namespace {

constexpr std::array<std::string_view, kLex0> kPlainNames{
    "BUTTON1", "BUTTON2", "BUTTON3", "BUTTON4", "BUTTON5", "BUTTON6", "BUTTON7", "BUTTON8", "BUTTON9", "BUTTON10",
    "ENG", "JAP", "AUT", "MAN", "CHECK1", "CHECK2", "CHECK3",
    "OP", "DSP", "PRN",
    "LTXT", "LRDM", "LTR", "LBK", "CHK", "KYOUKA", "SOUGOU", "TEST",
    "FONTS", "BUN", "HLP", "CW",
    "WEAKDRILL", "KOCH", "CALLSIGN", "WORDS", "QSO", "HEADCOPY", "INSTANT"};

struct Numbered {
  Id zero;
  std::string_view stem;
};
constexpr std::array<Numbered, 4> kNumbered{{{kLex0, "LEX"}, {kNux0, "NUX"}, {kSyx0, "SYX"}, {kSp0, "SP"}}};

constexpr std::string_view kHandlerSuffix = "_ON";

}  // namespace

std::string nameOf(Id id) {
  if (id < kLex0) return std::string(kPlainNames[id]);
  // Searched from the highest start down, so kNumbered must stay in rising order: kNux0 + 3 passes
  // SP and SYX and stops at NUX, giving NUX3.
  for (auto it = kNumbered.rbegin(); it != kNumbered.rend(); ++it)
    if (id >= it->zero) return std::string(it->stem) + std::to_string(id - it->zero);
  return {};
}

std::string handlerName(Id id) { return nameOf(id) + std::string(kHandlerSuffix); }

std::optional<Id> commandOfHandler(std::string_view handler) {
  for (int i = 0; i < kCount; ++i)
    if (handlerName(static_cast<Id>(i)) == handler) return static_cast<Id>(i);
  return std::nullopt;
}

}  // namespace tambril::command
