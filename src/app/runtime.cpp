/*
 * Runs the core's side of the event loop. Commands and keys are posted into two bounded queues,
 * and the waiting calls pump the host and then take from them. A close request only sets a flag;
 * the checkClosing after each pump, wait or dialog turns it into a ProgramEnd exception that
 * unwinds the running procedure. commandRunning_ keeps step and stepUntil from starting one
 * command inside another, while waitForCommand and serveCommandsUntil run one regardless.
 */
#include "app/runtime.h"

namespace tambril {

Runtime::Runtime(Host& host, Dispatch dispatch) : host_(host), dispatch_(std::move(dispatch)) {
  host_.attach(*this);
}

void Runtime::postCommand(command::Id command) {
  if (commands_.size() >= kCommandCapacity) return;  // dropped without notice
  commands_.push_back(command);
}

void Runtime::postKey(unsigned char key) {
  if (keys_.size() >= kKeyCapacity) {
    host_.beep();
    return;
  }
  keys_.push_back(key);
}

void Runtime::windowClosing() { closing_ = true; }

void Runtime::checkClosing() {
  if (closing_) throw ProgramEnd{0, true};
}

void Runtime::runOldest() {
  if (commands_.empty()) return;
  const command::Id command = commands_.front();
  // Taken off the queue before it runs, so a command that serves the queue itself does not meet
  // itself again.
  commands_.pop_front();
  // The earlier value is restored, not plain false, because serveCommandsUntil may run a command
  // inside one that is still going. A destructor does it, so the flag is also right after an
  // exception.
  bool outer = commandRunning_;
  commandRunning_ = true;
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{commandRunning_, outer};
  dispatch_(command);
}

void Runtime::step() {
  host_.pumpEvents();
  checkClosing();
  if (!commandRunning_) runOldest();
}

void Runtime::stepUntil(Clock::time_point until) {
  // A command that may start now must not sit through a wait, so the host is only pumped then.
  // While another command runs, the queue is left alone and the wait goes ahead.
  if (commands_.empty() || commandRunning_) host_.waitEvents(until);
  else host_.pumpEvents();
  checkClosing();
  if (!commandRunning_) runOldest();
}

void Runtime::waitForCommand() {
  host_.pumpEvents();
  checkClosing();
  while (commands_.empty()) {
    host_.waitEvents(Clock::time_point::max());
    checkClosing();
  }
  runOldest();
}

void Runtime::serveCommandsUntil(const std::function<bool()>& done) {
  host_.pumpEvents();
  checkClosing();
  // The condition is asked again after each pass, since an event or the command just run may have
  // met it. An event that posts no command is harmless, as runOldest returns on an empty queue.
  while (!done()) {
    if (commands_.empty()) host_.waitEvents(Clock::time_point::max());
    else host_.pumpEvents();
    checkClosing();
    runOldest();
  }
}

std::string Runtime::readKey() {
  host_.pumpEvents();
  checkClosing();
  // Only a key ends this wait; commands posted meanwhile stay queued.
  while (keys_.empty()) {
    host_.waitEvents(Clock::time_point::max());
    checkClosing();
  }
  return pollKey();
}

std::string Runtime::pollKey() {
  if (keys_.empty()) return {};
  // A key with code 0 still gives a string of length one, so an empty result means only that no
  // key was waiting.
  std::string key(1, static_cast<char>(keys_.front()));
  keys_.pop_front();
  return key;
}

void Runtime::timedWait(int hundredths) { timedWait(std::chrono::milliseconds(10 * hundredths)); }

void Runtime::timedWait(Clock::duration span) {
  // The deadline is fixed before pumping, so time spent on events counts towards the span:
  // timedWait(25) aims at 250 ms in total. Waking early just waits for the rest, and a span of
  // zero still pumps once.
  const Clock::time_point deadline = host_.now() + span;
  host_.pumpEvents();
  checkClosing();
  while (host_.now() < deadline) {
    host_.waitEvents(deadline);
    checkClosing();
  }
}

int Runtime::messageBox(const std::string& caption, const std::string& text, ButtonSet buttons, BoxIcon icon) {
  int answer = host_.messageBox(caption, text, buttons, icon);
  // If closing was requested while the box was open, this throws and the answer is dropped; the
  // other dialogs below do the same.
  checkClosing();
  return answer;
}

std::string Runtime::inputDialog(const std::string& title, const std::string& prompt, const std::string& defaultText) {
  std::string answer = host_.inputDialog(title, prompt, defaultText);
  checkClosing();
  return answer;
}

std::optional<std::string> Runtime::askCopy(const CopyBox& box) {
  std::optional<std::string> copy = host_.askCopy(box);
  checkClosing();
  return copy;
}

std::optional<int> Runtime::chooseKochLevel(const KochLevelRequest& request) {
  const std::optional<int> level = host_.chooseKochLevel(request);
  checkClosing();
  return level;
}

std::optional<std::vector<int>> Runtime::askChoices(const std::string& title, const std::vector<Choice>& choices) {
  std::optional<std::vector<int>> values = host_.askChoices(title, choices);
  checkClosing();
  return values;
}

void Runtime::showCopyCheck(const std::string& title, const text::CopyCheck& check) {
  host_.showCopyCheck(title, check);
  checkClosing();
}

}  // namespace tambril
