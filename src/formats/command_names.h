#pragma once
// The commands a click or a menu choice gives the core, and the names the window description
// gives them: the control's or menu entry's name in upper case; a handler's name adds "_ON".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tambril::command {

enum Id : uint8_t {
  kButton1, kButton2, kButton3, kButton4, kButton5, kButton6, kButton7, kButton8, kButton9, kButton10,
  kEng, kJap, kAut, kMan, kCheck1, kCheck2, kCheck3,
  kOp, kDsp, kPrn,
  kLtxt, kLrdm, kLtr, kLbk, kChk, kKyouka, kSougou, kTest,
  kFonts, kBun, kHlp, kCw,
  kWeakDrill, kKoch, kCallsign, kWords, kQso, kHeadCopy, kInstant,
  // The numbered items, 0 to kMostNumber each: the letters', digits' and symbols' ratios, the spacing.
  kLex0,
  kNux0 = kLex0 + 11,
  kSyx0 = kNux0 + 11,
  kSp0 = kSyx0 + 11,
  kCount = kSp0 + 11,
};

inline constexpr int kMostNumber = 10;

// The item numbered `n` of the items that start at `zero`.
constexpr Id numbered(Id zero, int n) { return static_cast<Id>(zero + n); }

// "LTXT", "LEX3".
std::string nameOf(Id id);
// "LTXT_ON".
std::string handlerName(Id id);
// The command whose handler is named so (exactly, "LTXT_ON"); nullopt when none is.
std::optional<Id> commandOfHandler(std::string_view handler);

}  // namespace tambril::command
