#pragma once
// The real desktop: the main window and its menu, the help window, the dialogs and printing,
// and the event loop the core's loops run in. Lives on the GUI thread, which also runs the core.

#include <memory>

#include "morse/sound_service.h"
#include "app/host.h"
#include "platform/qt/copy_line.h"
#include "platform/qt/help_window.h"
#include "platform/qt/key_router.h"
#include "platform/qt/main_window.h"
#include "platform/qt/printing.h"

namespace tambril::qt {

class QtHost final : public Host {
 public:
  // Needs a QApplication. Builds the main window hidden; the core shows it.
  QtHost();
  ~QtHost() override;

  MainWindow& mainWindow() { return *window_; }
  HelpWindow* helpWindow() { return help_.get(); }
  void setPrinterChooser(PrinterChooser chooser) { choosePrinter_ = std::move(chooser); }
  // Beeps sound through this output; the system bell rings only where it has no device.
  void soundBeepsOn(morse::SoundService& sound) { beepSound_ = &sound; }

  // --- Host
  void attach(Inbox& inbox) override { inbox_ = &inbox; }
  void setTitle(const std::string& text) override;
  void setText(control::Id control, const std::string& text) override;
  std::string text(control::Id control) override;
  void setChecked(control::Id control, bool on) override;
  void setEnabled(control::Id control, bool on) override;
  void setMenuEnabled(control::MenuId entry, bool on) override;
  void setFocus(control::Id control) override;
  void activateMainWindow() override;
  void showMaximized() override;
  int bigTextFontSize() override;
  void setBigTextFontSize(int points) override;
  void setBigTextFont(const FontChoice& font) override;

  void waitEvents(Clock::time_point until) override;
  void pumpEvents() override;
  Clock::time_point now() override { return Clock::now(); }
  DateTime localDateTime() override;
  void beep() override;

  int messageBox(const std::string& caption, const std::string& text, ButtonSet buttons, BoxIcon icon) override;
  std::string inputDialog(const std::string& title, const std::string& prompt, const std::string& defaultText) override;
  std::string openDialog(const std::string& title, const std::string& initialName,
                         const std::string& filterDescription, const std::string& pattern) override;
  std::optional<FontChoice> fontDialog() override;
  PrintResult print(const std::string& documentName, const FontChoice& font, const std::vector<std::string>& lines) override;
  std::optional<std::string> askCopy(const CopyBox& box) override;
  void showCopyLine(const std::optional<std::string>& typed) override;
  void showCopyCheck(const std::string& title, const text::CopyCheck& check) override;
  std::optional<int> chooseKochLevel(const KochLevelRequest& request) override;
  std::optional<std::vector<int>> askChoices(const std::string& title, const std::vector<Choice>& choices) override;

  void openHelpWindow(const std::vector<std::string>& lines) override;
  bool helpWindowOpen() override;
  void raiseHelpWindow() override;
  void closeHelpWindow() override;

 private:
  void activated(const std::string& name);
  void windowClosing();
  QWidget* find(control::Id control);
  void finishPendingEvents();
  void holdWhileMenuOpen();

  Inbox* inbox_ = nullptr;
  morse::SoundService* beepSound_ = nullptr;
  bool closing_ = false;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<KeyRouter> keys_;
  std::unique_ptr<HelpWindow> help_;
  std::unique_ptr<CopyLine> copyLine_;
  PrinterChooser choosePrinter_ = choosePrinterInDialog;
};

}  // namespace tambril::qt
