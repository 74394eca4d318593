#pragma once
// The command queue, the key queue and the execution primitives every loop of the core uses.
// Everything runs on one thread: the host calls the Inbox side while it handles events inside
// one of these primitives.

#include <deque>
#include <functional>
#include <string>

#include "app/host.h"

namespace tambril {

// Thrown to end the program: by the quit command, by the error handler, or when the main window
// is closed. Caught only by the program entry.
struct ProgramEnd {
  int status = 0;
  bool windowClosed = false;  // by the window's close box
};

class Runtime final : public Inbox {
 public:
  static constexpr size_t kCommandCapacity = 64;
  static constexpr size_t kKeyCapacity = 256;

  using Dispatch = std::function<void(command::Id command)>;

  Runtime(Host& host, Dispatch dispatch);

  // Inbox
  void postCommand(command::Id command) override;
  void postKey(unsigned char key) override;
  void windowClosing() override;

  // Step: pending events are handled; then, unless a command is running, the oldest queued
  // command runs to its end.
  void step();
  // A step that first sleeps until an event arrives or until `until`.
  void stepUntil(Clock::time_point until);
  // Handles events until a command has arrived and runs it (even inside another command).
  void waitForCommand();
  // Runs commands as they arrive (even inside another command), handling events and sleeping
  // until the next one, until `done()` holds; checked after every event and every command.
  void serveCommandsUntil(const std::function<bool()>& done);
  // The oldest typed key; blocks until one is typed. Starts no command.
  std::string readKey();
  // The oldest typed key, or "" at once.
  std::string pollKey();
  // Whether the oldest typed key is `key`; it stays queued.
  bool nextKeyIs(unsigned char key) const { return !keys_.empty() && keys_.front() == key; }
  // Waits hundredths of a second, handling events; starts no command.
  void timedWait(int hundredths);
  void timedWait(Clock::duration span);

  // Modal dialogs: the program ends at once if the window was closed meanwhile.
  int messageBox(const std::string& caption, const std::string& text, ButtonSet buttons, BoxIcon icon);
  std::string inputDialog(const std::string& title, const std::string& prompt, const std::string& defaultText);
  std::optional<std::string> askCopy(const CopyBox& box);
  void showCopyCheck(const std::string& title, const text::CopyCheck& check);
  std::optional<int> chooseKochLevel(const KochLevelRequest& request);
  std::optional<std::vector<int>> askChoices(const std::string& title, const std::vector<Choice>& choices);

  bool commandRunning() const { return commandRunning_; }
  size_t queuedCommands() const { return commands_.size(); }
  size_t queuedKeys() const { return keys_.size(); }
  Host& host() { return host_; }

 private:
  void checkClosing();
  void runOldest();

  Host& host_;
  Dispatch dispatch_;
  std::deque<command::Id> commands_;
  std::deque<unsigned char> keys_;
  bool commandRunning_ = false;
  bool closing_ = false;
};

}  // namespace tambril
