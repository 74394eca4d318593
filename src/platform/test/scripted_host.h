#pragma once
// A host for tests: replays a script of commands, keys and dialog answers against a virtual
// clock and records everything the core shows. A whole practice scenario runs in milliseconds.
// When the script is used up and the core waits for input, the window is closed, which ends
// the program. A control or menu name the window description does not have, whether the core or
// the test uses it, stops the test at once with the name on stderr.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "morse/sound_service.h"
#include "app/host.h"

namespace tambril::testing {

struct Box {
  std::string caption, text;  // Shift-JIS
  ButtonSet buttons;
  BoxIcon icon;
  Clock::duration at;  // virtual time since the start
  std::string text10;  // what Text10 showed while the box was open
};

struct InputRequest {
  std::string title, prompt, defaultText;
};

struct CopyRequest {
  CopyBox box;
  std::string text10;  // what Text10 showed while the copy was typed
  // Everything the window showed then: each control's text by name, the title under "title"
  // and the copy line under "copyLine".
  std::map<std::string, std::string> shown;
};

struct PrintJob {
  std::string documentName;
  FontChoice font;
  std::vector<std::string> lines;
};

class ScriptedHost final : public Host {
 public:
  ScriptedHost();

  // --- the script. Actions are delivered in order, each once the virtual clock has reached its time.
  // The command by its handler's name ("BUTTON1_ON"); a name no command has stops the test.
  void command(std::string_view handler, Clock::duration at = {});
  void command(command::Id command, Clock::duration at = {});
  void key(unsigned char key, Clock::duration at = {});
  void keys(const std::string& sjisKeys, Clock::duration at = {});
  void close(Clock::duration at = {});
  // Called when the core waits for input and the script is used up; may add actions (a test that
  // answers what it has just heard). Without new actions the user goes away as before.
  std::function<void()> onIdle;
  // Called at every wait while the script is used up, with the wait's limit; may add actions.
  std::function<void(Clock::time_point until)> onWait;
  // Answers of message boxes, in order; when none is left a box answers with its first button.
  void answerBoxes(std::vector<int> answers);
  // Called for every box after it is recorded; may add actions to the script. Returns the answer,
  // or -1 to take the next scripted one.
  std::function<int(const Box&)> onBox;
  // Called when the core sets the window title, the first thing start-up does on the window;
  // may throw, to fail start-up before the window is shown.
  std::function<void(const std::string&)> onTitle;
  void answerInputs(std::vector<std::string> answers);  // default: cancel
  void answerOpenDialogs(std::vector<std::string> paths);  // default: cancel
  void answerFontDialogs(std::vector<std::optional<FontChoice>> fonts);  // default: cancel
  void answerPrintDialogs(std::vector<PrintResult> answers);  // default: printed
  // What the user types in the copy check, in order (Shift-JIS); nullopt cancels, as does none left.
  void answerCopies(std::vector<std::optional<std::string>> copies);
  // The practices' dialogs of choices: each answer replaces the values of the fields it names
  // (index -> value); nullopt cancels. None left: the choices are taken as shown.
  void answerChoices(std::vector<std::optional<std::map<size_t, int>>> answers);
  const std::vector<std::vector<Choice>>& choiceRequests() const { return choiceRequests_; }
  // When set, answers every copy check in place of the scripted copies (it may read the text sent).
  std::function<std::optional<std::string>(const CopyRequest&)> onCopy;
  // Answers the Koch course's level dialog; without it the kept level is taken.
  std::function<std::optional<int>(const KochLevelRequest&)> onKochLevel;
  // Beeps go on this sound as well, as the real host sounds them; without one they are only noted.
  void soundBeepsOn(morse::SoundService& sound) { beepSound_ = &sound; }

  // --- what the core did
  Clock::duration elapsed() const { return now_ - start_; }
  // Played frames at a sample rate, from the virtual clock: the position source of a sound service.
  int64_t elapsedFrames(int sampleRate) const;
  const std::string& title() const { return title_; }
  std::string textOf(std::string_view control) const;
  // Every text the control was given, in order.
  const std::vector<std::string>& textHistory(std::string_view control) const;
  bool checked(std::string_view control) const;
  bool enabled(std::string_view control) const;  // true unless disabled
  bool menuEnabled(std::string_view entry) const;
  const std::string& focus() const { return focus_; }
  int fontSize() const { return fontSize_; }
  const std::optional<FontChoice>& font() const { return font_; }
  const std::vector<Box>& boxes() const { return boxes_; }
  const std::vector<Clock::duration>& beeps() const { return beeps_; }
  const std::vector<InputRequest>& inputRequests() const { return inputs_; }
  const std::vector<PrintJob>& printJobs() const { return prints_; }
  // The copy checks asked for and the results shown, in order.
  const std::vector<CopyRequest>& copyRequests() const { return copyRequests_; }
  const std::vector<text::CopyCheck>& copyChecks() const { return copyChecks_; }
  // Every state of the copy line, in order (nullopt: hidden).
  const std::vector<std::optional<std::string>>& copyLines() const { return copyLines_; }
  const std::vector<KochLevelRequest>& kochLevelRequests() const { return kochLevelRequests_; }
  const std::vector<std::string>& helpLines() const { return helpLines_; }
  int helpWindowsOpened() const { return helpOpened_; }
  int helpWindowRaises() const { return helpRaised_; }
  bool maximized() const { return maximized_; }
  int activations() const { return activations_; }

  // --- Host
  void attach(Inbox& inbox) override { inbox_ = &inbox; }
  void setTitle(const std::string& text) override {
    title_ = text;
    if (onTitle) onTitle(text);
  }
  void setText(control::Id control, const std::string& text) override;
  std::string text(control::Id control) override;
  void setChecked(control::Id control, bool on) override;
  void setEnabled(control::Id control, bool on) override;
  void setMenuEnabled(control::MenuId entry, bool on) override;
  void setFocus(control::Id control) override;
  void activateMainWindow() override { ++activations_; }
  void showMaximized() override { maximized_ = true; }
  int bigTextFontSize() override { return fontSize_; }
  void setBigTextFontSize(int points) override { fontSize_ = points; }
  void setBigTextFont(const FontChoice& font) override;
  void waitEvents(Clock::time_point until) override;
  void pumpEvents() override;
  Clock::time_point now() override { return now_; }
  DateTime localDateTime() override { return dateTime; }
  void beep() override;
  int messageBox(const std::string& caption, const std::string& text, ButtonSet buttons, BoxIcon icon) override;
  std::string inputDialog(const std::string& title, const std::string& prompt, const std::string& defaultText) override;
  std::string openDialog(const std::string& title, const std::string& initialName,
                         const std::string& filterDescription, const std::string& pattern) override;
  std::optional<FontChoice> fontDialog() override;
  PrintResult print(const std::string& documentName, const FontChoice& font, const std::vector<std::string>& lines) override;
  std::optional<std::string> askCopy(const CopyBox& box) override;
  void showCopyLine(const std::optional<std::string>& typed) override { copyLines_.push_back(typed); }
  void showCopyCheck(const std::string& title, const text::CopyCheck& check) override;
  std::optional<int> chooseKochLevel(const KochLevelRequest& request) override {
    kochLevelRequests_.push_back(request);
    return onKochLevel ? onKochLevel(request) : std::optional<int>(request.level);
  }
  std::optional<std::vector<int>> askChoices(const std::string& title, const std::vector<Choice>& choices) override;
  void openHelpWindow(const std::vector<std::string>& lines) override;
  bool helpWindowOpen() override { return helpOpen_; }
  void raiseHelpWindow() override { ++helpRaised_; }
  void closeHelpWindow() override { helpOpen_ = false; }

  DateTime dateTime{2026, 12, 22, 9, 5, 7};

 private:
  enum class Kind { Command, Key, Close };
  struct Action {
    Kind kind;
    Clock::time_point at;
    command::Id command = command::kButton1;
    unsigned char key = 0;
  };
  void add(Action action);
  std::optional<command::Id> focusedButtonPressedBy(unsigned char key) const;
  bool deliverDue();

  Inbox* inbox_ = nullptr;
  morse::SoundService* beepSound_ = nullptr;
  Clock::time_point start_, now_;
  std::deque<Action> script_;
  std::deque<int> boxAnswers_;
  std::deque<std::string> inputAnswers_, openAnswers_;
  std::deque<std::optional<FontChoice>> fontAnswers_;
  std::deque<PrintResult> printAnswers_;
  std::deque<std::optional<std::string>> copyAnswers_;
  std::deque<std::optional<std::map<size_t, int>>> choiceAnswers_;
  std::vector<std::vector<Choice>> choiceRequests_;

  std::string title_, focus_;
  std::map<std::string, std::vector<std::string>, std::less<>> texts_;
  std::map<std::string, bool, std::less<>> checked_, enabled_, menuEnabled_;
  int fontSize_ = 14;
  std::optional<FontChoice> font_;
  std::vector<Box> boxes_;
  std::vector<Clock::duration> beeps_;
  std::vector<InputRequest> inputs_;
  std::vector<PrintJob> prints_;
  std::vector<CopyRequest> copyRequests_;
  std::vector<text::CopyCheck> copyChecks_;
  std::vector<std::optional<std::string>> copyLines_;
  std::vector<KochLevelRequest> kochLevelRequests_;
  std::vector<std::string> helpLines_;
  bool helpOpen_ = false;
  int helpOpened_ = 0;
  int helpRaised_ = 0;
  bool maximized_ = false;
  int activations_ = 0;
  bool closed_ = false;
};

}  // namespace tambril::testing
