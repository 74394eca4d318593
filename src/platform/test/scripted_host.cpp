/*
 * Stands in for the window and its user in tests of the core. Scripted actions wait in a queue
 * with times on a virtual clock and are posted to the inbox when the core pumps or waits for
 * events; the clock moves only in waitEvents(). Dialogs take their answers from queues of their
 * own, some after a callback has had its say, and what the core shows is recorded for the test to
 * look at. A test scripts actions in order of time, because only the front of the queue is
 * examined.
 */
#include "platform/test/scripted_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "formats/control_names.h"
#include "formats/window_layout.h"
#include "app/routing.h"

namespace tambril::testing {
namespace {

// The reply to a message box for which the test scripted none: the affirmative button, or Abort
// for the set that starts with it. The return after the switch is reached only by a value outside
// the enumeration.
int firstButton(ButtonSet buttons) {
  switch (buttons) {
    case ButtonSet::Ok:
    case ButtonSet::OkCancel: return kAnswerOk;
    case ButtonSet::AbortRetryIgnore: return kAnswerAbort;
    case ButtonSet::YesNoCancel:
    case ButtonSet::YesNo: return kAnswerYes;
    case ButtonSet::RetryCancel: return kAnswerRetry;
  }
  return kAnswerOk;
}

// Uses up the oldest answer, so each one serves a single dialog; an empty queue gives the
// fallback.
template <typename T>
T takeOr(std::deque<T>& answers, T fallback) {
  if (answers.empty()) return fallback;
  T v = std::move(answers.front());
  answers.pop_front();
  return v;
}

// A name the window lacks is a fault in the core or the test: the test stops loudly, naming it.
[[noreturn]] void noSuch(const char* what, std::string_view name) {
  // The length is passed along because a string_view need not end in a null.
  std::fprintf(stderr, "ScriptedHost: the window has no %s named \"%.*s\"\n", what, static_cast<int>(name.size()),
               name.data());
  std::abort();
}

// Both the core's setters and the test's getters come through here, so a misspelt name stops the
// test instead of reading as an empty text or an unchecked box.
void requireControl(std::string_view name) {
  if (!layout::hasMainFormControl(name)) noSuch("control", name);
}

void requireMenuEntry(std::string_view name) {
  if (!layout::hasMenuEntry(name)) noSuch("menu entry", name);
}

}  // namespace

// The virtual clock starts far from the epoch so that time differences never go negative.
ScriptedHost::ScriptedHost() : start_(Clock::time_point(std::chrono::hours(1000))), now_(start_) {}

// Appends without sorting: an action added after a later one waits until that one has been
// delivered.
void ScriptedHost::add(Action action) { script_.push_back(std::move(action)); }

// The handler name is looked up while the script is written, so an unknown one stops the test here
// and not in the middle of the run.
void ScriptedHost::command(std::string_view handler, Clock::duration at) {
  const std::optional<command::Id> id = command::commandOfHandler(handler);
  if (!id) noSuch("command", handler);
  command(*id, at);
}

// `at` counts from the start of the virtual clock, not from the present moment.
void ScriptedHost::command(command::Id command, Clock::duration at) {
  add({Kind::Command, start_ + at, command});
}

void ScriptedHost::key(unsigned char key, Clock::duration at) { add({Kind::Key, start_ + at, {}, key}); }

// All bytes get the same time and keep their order, so one delivery hands them over together. A
// two-byte character arrives as two keys. Unsigned bytes keep the upper half positive: 0x82 is
// 130.
void ScriptedHost::keys(const std::string& sjisKeys, Clock::duration at) {
  for (unsigned char c : sjisKeys) key(c, at);
}

void ScriptedHost::close(Clock::duration at) { add({Kind::Close, start_ + at, {}}); }

// Answers are added behind those still waiting, so several calls build one sequence; the other
// answer functions do the same.
void ScriptedHost::answerBoxes(std::vector<int> answers) { boxAnswers_.insert(boxAnswers_.end(), answers.begin(), answers.end()); }
void ScriptedHost::answerInputs(std::vector<std::string> answers) {
  inputAnswers_.insert(inputAnswers_.end(), answers.begin(), answers.end());
}
void ScriptedHost::answerOpenDialogs(std::vector<std::string> paths) {
  openAnswers_.insert(openAnswers_.end(), paths.begin(), paths.end());
}
void ScriptedHost::answerFontDialogs(std::vector<std::optional<FontChoice>> fonts) {
  fontAnswers_.insert(fontAnswers_.end(), fonts.begin(), fonts.end());
}
void ScriptedHost::answerPrintDialogs(std::vector<PrintResult> answers) {
  printAnswers_.insert(printAnswers_.end(), answers.begin(), answers.end());
}

void ScriptedHost::answerCopies(std::vector<std::optional<std::string>> copies) {
  copyAnswers_.insert(copyAnswers_.end(), copies.begin(), copies.end());
}

// Multiplies before dividing, so parts of a second count: 1.5 seconds at 8000 frames a second are
// 12000 frames. What is left of a frame is dropped.
int64_t ScriptedHost::elapsedFrames(int sampleRate) const {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed()).count() * sampleRate / 1'000'000'000;
}

// The text set last, or an empty one if the core has not set any.
std::string ScriptedHost::textOf(std::string_view control) const {
  requireControl(control);
  auto it = texts_.find(control);
  return it == texts_.end() || it->second.empty() ? std::string() : it->second.back();
}

const std::vector<std::string>& ScriptedHost::textHistory(std::string_view control) const {
  // Static, because the function returns a reference that has to outlive the call.
  static const std::vector<std::string> kNone;
  requireControl(control);
  auto it = texts_.find(control);
  return it == texts_.end() ? kNone : it->second;
}

bool ScriptedHost::checked(std::string_view control) const {
  requireControl(control);
  auto it = checked_.find(control);
  // A box the core has not touched counts as unchecked, whereas in enabled() and menuEnabled() an
  // untouched entry counts as enabled.
  return it != checked_.end() && it->second;
}

bool ScriptedHost::enabled(std::string_view control) const {
  requireControl(control);
  auto it = enabled_.find(control);
  return it == enabled_.end() || it->second;
}

bool ScriptedHost::menuEnabled(std::string_view entry) const {
  requireMenuEntry(entry);
  auto it = menuEnabled_.find(entry);
  return it == menuEnabled_.end() || it->second;
}

std::string ScriptedHost::text(control::Id control) { return textOf(control::nameOf(control)); }

void ScriptedHost::setText(control::Id control, const std::string& text) {
  const std::string_view name = control::nameOf(control);
  requireControl(name);
  // Each call adds an entry, even with the same text, so the history also shows repeated settings.
  texts_[std::string(name)].push_back(text);
}

void ScriptedHost::setChecked(control::Id control, bool on) {
  const std::string_view name = control::nameOf(control);
  requireControl(name);
  checked_[std::string(name)] = on;
}

void ScriptedHost::setEnabled(control::Id control, bool on) {
  const std::string_view name = control::nameOf(control);
  requireControl(name);
  enabled_[std::string(name)] = on;
}

void ScriptedHost::setMenuEnabled(control::MenuId entry, bool on) {
  const std::string_view name = control::nameOf(entry);
  requireMenuEntry(name);
  menuEnabled_[std::string(name)] = on;
}

void ScriptedHost::setFocus(control::Id control) {
  const std::string_view name = control::nameOf(control);
  requireControl(name);
  focus_ = name;
}

void ScriptedHost::setBigTextFont(const FontChoice& font) {
  font_ = font;
  fontSize_ = font.pointSize;
}

void ScriptedHost::beep() {
  // Noted in virtual time, whether or not a sound is attached.
  beeps_.push_back(elapsed());
  if (beepSound_) beepSound_->beep();
}

// Gives the command of the focused button for Space or Return. With a disabled button or another
// kind of control it gives none, and deliverDue() passes the key on as an ordinary one.
std::optional<command::Id> ScriptedHost::focusedButtonPressedBy(unsigned char key) const {
  if ((key != ' ' && key != 13) || !focus_.starts_with("Button") || !enabled(focus_)) return std::nullopt;
  return commandFor(focus_);
}

// Delivers all actions whose time has come, in the order of the script, and tells whether there
// were any. The clock stays where it is.
bool ScriptedHost::deliverDue() {
  bool delivered = false;
  while (!script_.empty() && script_.front().at <= now_) {
    // Taken off the queue before the inbox is called, so nothing here refers to the queue during
    // that call.
    Action a = std::move(script_.front());
    script_.pop_front();
    delivered = true;
    switch (a.kind) {
      case Kind::Command: inbox_->postCommand(a.command); break;
      case Kind::Key:
        // As on the desktop: Space or Return presses the push button that has the focus.
        if (const std::optional<command::Id> pressed = focusedButtonPressedBy(a.key)) inbox_->postCommand(*pressed);
        else inbox_->postKey(a.key);
        break;
      case Kind::Close:
        closed_ = true;
        inbox_->windowClosing();
        break;
    }
  }
  return delivered;
}

// Time does not pass here: an action still ahead stays ahead however often the core pumps.
void ScriptedHost::pumpEvents() { deliverDue(); }

// Moves the clock to the next action or to `until`, whichever comes first. From 0 s with an action
// at 3 s, waiting until 5 s stops at 3 s and delivers it; waiting until 2 s ends at 2 s with
// nothing delivered.
void ScriptedHost::waitEvents(Clock::time_point until) {
  if (deliverDue()) return;
  // Asked only when the script has run out, and before it is looked at again, so an action added
  // here can still fall within this wait.
  if (onWait && script_.empty()) onWait(until);
  if (!script_.empty() && script_.front().at <= until) {
    // Keeps the clock from going back if the action lies in the past.
    now_ = std::max(now_, script_.front().at);
    deliverDue();
    return;
  }
  // The largest time point means a wait without end, to which the clock cannot be moved. Such a
  // wait goes on below.
  if (until != Clock::time_point::max()) {
    now_ = std::max(now_, until);
    return;
  }
  // The last chance for the test to add actions. If it does, the wait starts over with them; if
  // not, the window closes, so that an endless wait comes to an end.
  if (onIdle && !closed_ && script_.empty()) {
    onIdle();
    if (!script_.empty()) return waitEvents(until);
  }
  // Nothing more will ever happen: the user goes away.
  if (!closed_) {
    closed_ = true;
    inbox_->windowClosing();
  }
}

// The box is recorded first, so onBox sees it complete, with the time and the text of kText10 at
// that moment. A negative result from onBox leaves the answer to the queue, and an empty queue to
// firstButton().
int ScriptedHost::messageBox(const std::string& caption, const std::string& text, ButtonSet buttons, BoxIcon icon) {
  boxes_.push_back({caption, text, buttons, icon, elapsed(), textOf(control::nameOf(control::kText10))});
  int answer = onBox ? onBox(boxes_.back()) : -1;
  if (answer < 0) answer = takeOr(boxAnswers_, firstButton(buttons));
  return answer;
}

std::string ScriptedHost::inputDialog(const std::string& title, const std::string& prompt, const std::string& defaultText) {
  inputs_.push_back({title, prompt, defaultText});
  // With no answer scripted the result is a lone escape character, passed on as it is. Other
  // answers are cut to 64 bytes.
  std::string answer = takeOr(inputAnswers_, std::string("\x1b"));
  return answer == "\x1b" ? answer : answer.substr(0, 64);
}

std::string ScriptedHost::openDialog(const std::string&, const std::string&, const std::string&, const std::string&) {
  return takeOr(openAnswers_, std::string("\x1b"));
}

// Records the latest text of each control that has one, together with the title and the current
// copy line if there is one, so a test can check what was on show when the copy was asked for.
// With onCopy set, its result is used and the queue is left alone.
std::optional<std::string> ScriptedHost::askCopy(const CopyBox& box) {
  std::map<std::string, std::string> shown;
  for (const auto& [control, history] : texts_)
    if (!history.empty()) shown[control] = history.back();
  shown["title"] = title_;
  if (!copyLines_.empty() && copyLines_.back()) shown["copyLine"] = *copyLines_.back();
  copyRequests_.push_back({box, textOf(control::nameOf(control::kText10)), std::move(shown)});
  if (onCopy) return onCopy(copyRequests_.back());
  return takeOr(copyAnswers_, std::optional<std::string>());
}

void ScriptedHost::answerChoices(std::vector<std::optional<std::map<size_t, int>>> answers) {
  choiceAnswers_.insert(choiceAnswers_.end(), answers.begin(), answers.end());
}

// A scripted answer names only the choices to change, by index: values 1, 5, 9 with index 1 set to
// 7 give 1, 7, 9. An answer of nullopt passes through as no result at all.
std::optional<std::vector<int>> ScriptedHost::askChoices(const std::string&, const std::vector<Choice>& choices) {
  choiceRequests_.push_back(choices);
  const std::optional<std::map<size_t, int>> answer = takeOr(choiceAnswers_, std::optional<std::map<size_t, int>>({}));
  if (!answer) return std::nullopt;
  std::vector<int> values;
  for (const Choice& c : choices) values.push_back(c.value);
  // at() throws for an index beyond the choices offered, so a wrong script does not go unnoticed.
  for (auto [index, value] : *answer) values.at(index) = value;
  return values;
}

void ScriptedHost::showCopyCheck(const std::string&, const text::CopyCheck& check) { copyChecks_.push_back(check); }

std::optional<FontChoice> ScriptedHost::fontDialog() { return takeOr(fontAnswers_, std::optional<FontChoice>()); }

PrintResult ScriptedHost::print(const std::string& documentName, const FontChoice& font,
                                const std::vector<std::string>& lines) {
  const PrintResult answer = takeOr(printAnswers_, PrintResult::printed());
  // A print that did not succeed is not recorded, so prints_ holds only documents that came out.
  if (answer.outcome != PrintResult::Printed) return answer;
  prints_.push_back({documentName, font, lines});
  return answer;
}

// Opening again replaces the lines, and the counter tells a second opening from the first.
void ScriptedHost::openHelpWindow(const std::vector<std::string>& lines) {
  helpLines_ = lines;
  helpOpen_ = true;
  ++helpOpened_;
}

}  // namespace tambril::testing
