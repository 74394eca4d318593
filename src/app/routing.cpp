/*
 * Links names to commands and commands to procedures. commandFor turns the name of a control or
 * menu item into a command id; bindHandlers builds the table, indexed by that id, of what to run.
 * The two meet only in the ids, so a new command needs a name in the command list and also a row
 * in one of the tables here. An id without a row keeps an empty std::function, which throws if it
 * is called.
 */
#include "app/routing.h"

#include <string>
#include <utility>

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
#include "formats/control_names.h"

namespace tambril {
namespace {

struct Plain {
  command::Id command;
  void (*fn)(Core&);
};
// Each row is stored under its own id, so the order here is free, but a second row for the same id
// would replace the first.
const Plain kPlainHandlers[] = {
    {command::kButton1, &BUTTON1_ON},   {command::kButton2, &BUTTON2_ON},   {command::kButton3, &BUTTON3_ON},
    {command::kButton4, &BUTTON4_ON},   {command::kButton5, &BUTTON5_ON},   {command::kButton6, &BUTTON6_ON},
    {command::kButton7, &BUTTON7_ON},   {command::kButton8, &BUTTON8_ON},   {command::kButton9, &BUTTON9_ON},
    {command::kButton10, &BUTTON10_ON}, {command::kEng, &ENG_ON},           {command::kJap, &JAP_ON},
    {command::kAut, &AUT_ON},           {command::kMan, &MAN_ON},           {command::kCheck1, &CHECK1_ON},
    {command::kCheck2, &CHECK2_ON},     {command::kCheck3, &CHECK3_ON},     {command::kOp, &OP_ON},
    {command::kDsp, &DSP_ON},           {command::kPrn, &PRN_ON},           {command::kLtxt, &LTXT_ON},
    {command::kLrdm, &LRDM_ON},         {command::kLtr, &LTR_ON},           {command::kLbk, &LBK_ON},
    {command::kChk, &CHK_ON},           {command::kKyouka, &KYOUKA_ON},     {command::kSougou, &SOUGOU_ON},
    {command::kTest, &TEST_ON},         {command::kFonts, &FONTS_ON},       {command::kBun, &BUN_ON},
    {command::kHlp, &HLP_ON},           {command::kCw, &CW_ON},             {command::kWeakDrill, &WEAKDRILL_ON},
    {command::kKoch, &KOCH_ON},         {command::kCallsign, &CALLSIGN_ON}, {command::kWords, &WORDS_ON},
    {command::kQso, &QSO_ON},           {command::kHeadCopy, &HEADCOPY_ON}, {command::kInstant, &INSTANT_ON},
};

// The numbered settings items: LEX0_ON .. LEX10_ON and their kin.
struct Numbered {
  // The id of the item numbered 0; command::numbered derives the others from it.
  command::Id zero;
  void (*fn)(Core&, int);
};
const Numbered kNumberedHandlers[] = {
    {command::kLex0, &LEX_ON}, {command::kNux0, &NUX_ON}, {command::kSyx0, &SYX_ON}, {command::kSp0, &SP_ON}};

}  // namespace

HandlerTable bindHandlers(Core& core) {
  HandlerTable handlers;
  // The function pointer is copied into the closure, but core is captured by reference, so the
  // Core must outlive the returned table.
  for (const Plain& h : kPlainHandlers) handlers[h.command] = [&core, fn = h.fn] { fn(core); };
  // One row fills a whole series, up to and including kMostNumber. Each closure holds its own copy
  // of n, so the entry for number 3 of the kLex0 series calls LEX_ON(core, 3).
  for (const Numbered& h : kNumberedHandlers)
    for (int n = 0; n <= command::kMostNumber; ++n)
      handlers[command::numbered(h.zero, n)] = [&core, fn = h.fn, n] { fn(core, n); };
  return handlers;
}

std::optional<command::Id> commandFor(std::string_view name) {
  const std::string upper = control::nameKey(name);
  // The radio buttons are tried first, as their names differ from the commands they give: the name
  // of kRadio2 yields kJap, the same id as its menu item.
  static const std::pair<control::Id, command::Id> kBindings[] = {{control::kRadio1, command::kEng},
                                                                  {control::kRadio2, command::kJap},
                                                                  {control::kRadio3, command::kAut},
                                                                  {control::kRadio4, command::kMan}};
  for (auto [control, command] : kBindings)
    if (upper == control::nameKey(control::nameOf(control))) return command;
  // Command names are compared as they stand, without nameKey, so they must already be in the form
  // it produces. The search relies on ids running from 0 to kCount - 1 without gaps.
  for (int i = 0; i < command::kCount; ++i)
    if (command::nameOf(static_cast<command::Id>(i)) == upper) return static_cast<command::Id>(i);
  return std::nullopt;
}

}  // namespace tambril
