/*
 * Connects the core to the Qt windows. Calls from the core become widget changes and dialogs, with
 * most text converted from and to Shift-JIS; menu choices, buttons and keys travel back through
 * the Inbox, and are dropped until attach() has supplied one. The core's loops run Qt's events
 * through waitEvents() and pumpEvents(). Once windowClosing() has set closing_, further input is
 * ignored and dialogs return their cancelled answer without opening.
 */
#include "platform/qt/qt_host.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>

#include "formats/control_names.h"
#include "platform/qt/copy_check_dialog.h"
#include "platform/qt/koch_level_dialog.h"
#include "platform/qt/practice_choices_dialog.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/fonts.h"
#include "platform/qt/qt_text.h"
#include "app/routing.h"

namespace tambril::qt {
namespace {

constexpr control::Id kBigText = control::kText10;
// A wake-up timer further ahead than this is cut short; the core just waits again.
constexpr std::chrono::milliseconds kLongestTimer{std::chrono::hours(1)};

}  // namespace

// window_ is declared before keys_, which is built on it, and members are destroyed in reverse, so
// the window outlives the key router and the copy line. Keep that order in the class.
QtHost::QtHost()
    : window_(std::make_unique<MainWindow>([this](const std::string& name) { activated(name); },
                                           [this] { windowClosing(); })),
      keys_(std::make_unique<KeyRouter>(
          *window_, *window_->control(kBigText),
          [this](unsigned char key) {
            if (inbox_ && !closing_) inbox_->postKey(key);
          },
          [this] { beep(); })) {}

QtHost::~QtHost() = default;

void QtHost::activated(const std::string& name) {
  if (!inbox_ || closing_) return;
  // A name that stands for no command is dropped silently. The help window's names come through
  // here too.
  if (const std::optional<command::Id> command = commandFor(name)) inbox_->postCommand(*command);
}

void QtHost::windowClosing() {
  if (closing_) return;
  // Set before anything else, because the calls below can bring control back here or let a waiting
  // dialog call return.
  closing_ = true;
  if (help_) help_->hide();
  // The core is told before the dialogs end, so it already knows of the closing when their calls
  // return to it.
  if (inbox_) inbox_->windowClosing();
  // A modal dialog would hold the core in its own loop: end it, innermost first.
  QWidget* last = nullptr;
  while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
    // With a message box over another dialog, the box is rejected first and the dialog in the next
    // round. One that stays active after reject() would come up again without end, so meeting the
    // same one twice stops the loop.
    if (dialog == last) break;
    dialog->reject();
    last = dialog;
  }
}

QWidget* QtHost::find(control::Id control) {
  const std::string_view name = control::nameOf(control);
  QWidget* w = window_->control(control);
  // The name is a string_view, which need not end in a zero byte, so its length is passed along.
  if (!w) qWarning("tambril: no control named %.*s", int(name.size()), name.data());
  return w;
}

void QtHost::setTitle(const std::string& text) { window_->setWindowTitle(fromSjis(text)); }

void QtHost::setText(control::Id control, const std::string& text) {
  QWidget* w = find(control);
  const QString shown = fromSjis(text);
  // qobject_cast gives null for null, so an unknown control falls through every case with just the
  // warning from find(). QAbstractButton also covers check boxes and radio buttons.
  if (auto* label = qobject_cast<QLabel*>(w)) label->setText(shown);
  else if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setText(shown);
  else if (auto* button = qobject_cast<QAbstractButton*>(w)) button->setText(shown);
  else if (auto* group = qobject_cast<QGroupBox*>(w)) group->setTitle(shown);
}

std::string QtHost::text(control::Id control) {
  QWidget* w = find(control);
  if (auto* label = qobject_cast<QLabel*>(w)) return toSjis(label->text());
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return toSjis(edit->text());
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return toSjis(button->text());
  if (auto* group = qobject_cast<QGroupBox*>(w)) return toSjis(group->title());
  // Reached for an unknown control and for a kind of widget that has no text here.
  return {};
}

void QtHost::setChecked(control::Id control, bool on) {
  if (auto* button = qobject_cast<QAbstractButton*>(find(control))) button->setChecked(on);
}

void QtHost::setEnabled(control::Id control, bool on) {
  if (QWidget* w = find(control)) w->setEnabled(on);
}

void QtHost::setMenuEnabled(control::MenuId entry, bool on) {
  const std::string_view name = control::nameOf(entry);
  // Menu entries are actions and not widgets, so they are looked up by name and not through
  // find().
  if (QAction* action = window_->menuEntry(name)) action->setEnabled(on);
  else qWarning("tambril: no menu entry named %.*s", int(name.size()), name.data());
}

void QtHost::setFocus(control::Id control) {
  // The main form's focus goes to the client area inside the window.
  if (control == control::kMainForm) window_->clientArea().setFocus();
  else if (QWidget* w = find(control)) w->setFocus();
}

void QtHost::activateMainWindow() {
  window_->raise();
  window_->activateWindow();
}

void QtHost::showMaximized() { window_->showMaximized(); }

// QFont gives -1 here when its size was set in pixels.
int QtHost::bigTextFontSize() { return find(kBigText)->font().pointSize(); }

void QtHost::setBigTextFontSize(int points) {
  QWidget* big = find(kBigText);
  // Changes a copy of the present font, so family and style stay; Qt accepts only sizes above 0.
  QFont font = big->font();
  font.setPointSize(points);
  big->setFont(font);
}

void QtHost::setBigTextFont(const FontChoice& font) { find(kBigText)->setFont(fontFor(font)); }

void QtHost::finishPendingEvents() {
  // Without a running QEventLoop, objects the core's calls deleteLater() go only on request.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // A help window closed by its own close box is destroyed here, outside its event handler.
  if (help_ && !help_->isVisible()) help_.reset();
}

// An open menu holds the program until it closes, as a modal menu does:
// opening "一時停止" is how the user pauses between characters.
void QtHost::holdWhileMenuOpen() {
  // Each round sleeps until an event comes, so an open menu costs no processor time. closing_ ends
  // the hold even if a popup is still up.
  while (QApplication::activePopupWidget() && !closing_)
    QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void QtHost::waitEvents(Clock::time_point until) {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  // First handles what is already pending, without waiting. If that was anything at all, the wait
  // is skipped and the core gets to look at its inbox at once. After closing it does not wait
  // either.
  if (!dispatcher->processEvents(QEventLoop::AllEvents) && !closing_) {
    const Clock::time_point start = now();
    // A time already past makes this a mere poll.
    if (until > start) {
      QTimer wake;
      wake.setSingleShot(true);
      // Qt's default coarse timers may be off by 5 percent, too much for timing that the core
      // relies on.
      wake.setTimerType(Qt::PreciseTimer);
      // The maximum means no deadline: no timer is started, and just an event ends the wait.
      if (until != Clock::time_point::max()) {
        // Rounded up: waking a little late is harmless, waking early would spin.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(until - start);
        // With 2.3 ms left the timer runs 3 ms; with five hours left it runs one hour. It has no
        // handler: its event is enough to end the processEvents below.
        wake.start(std::min(left, kLongestTimer));
      }
      dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
  }
  // Done on every path, after the dispatcher has returned, so that objects are not destroyed
  // inside their own handlers.
  finishPendingEvents();
  holdWhileMenuOpen();
}

// Does not wait for new events, except while a menu is open.
void QtHost::pumpEvents() {
  QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
  finishPendingEvents();
  holdWhileMenuOpen();
}

DateTime QtHost::localDateTime() {
  // Read once, so that date and time belong to the same moment even at midnight.
  const QDateTime t = QDateTime::currentDateTime();
  return {t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(), t.time().second()};
}

void QtHost::beep() {
  // The system bell rings when no sound output was given or when that output could not beep.
  if (!beepSound_ || !beepSound_->beep()) QApplication::beep();
}

int QtHost::messageBox(const std::string& caption, const std::string& text, ButtonSet buttons, BoxIcon icon) {
  // A box opened now would hold the core in a new modal loop while the window is closing.
  if (closing_) return kAnswerCancel;
  return showMessageBox(window_.get(), fromSjis(caption), fromSjis(text), buttons, icon);
}

std::string QtHost::inputDialog(const std::string& title, const std::string& prompt, const std::string& defaultText) {
  // A lone escape character means cancelled, which keeps an empty text given with OK distinct from
  // it.
  const std::string cancelled = "\x1b";
  if (closing_) return cancelled;
  std::optional<QString> typed = askText(window_.get(), fromSjis(title), fromSjis(prompt), fromSjis(defaultText));
  return typed ? toSjis(*typed) : cancelled;
}

std::string QtHost::openDialog(const std::string& title, const std::string& initialName,
                               const std::string& filterDescription, const std::string& pattern) {
  const std::string cancelled = "\x1b";
  if (closing_) return cancelled;
  std::optional<QString> path = askOpenFile(window_.get(), fromSjis(title), fromSjis(initialName),
                                            nameFilter(fromSjis(filterDescription), fromSjis(pattern)));
  // The path goes back in the file system's encoding, not Shift-JIS, so that names Shift-JIS
  // cannot express still open the right file.
  return path ? QFile::encodeName(*path).toStdString() : cancelled;
}

std::optional<FontChoice> QtHost::fontDialog() {
  if (closing_) return std::nullopt;
  std::optional<QFont> font = askFont(window_.get());
  if (!font) return std::nullopt;
  return choiceOf(*font);
}

std::optional<std::string> QtHost::askCopy(const CopyBox& box) {
  if (closing_) return std::nullopt;
  std::optional<QString> typed = askCopyText(window_.get(), box);
  if (!typed) return std::nullopt;
  return copyBytes(*typed);
}

void QtHost::showCopyLine(const std::optional<std::string>& typed) {
  // Made at the first use and then kept. A missing text is passed on as missing, not as an empty
  // one.
  if (!copyLine_) copyLine_ = std::make_unique<CopyLine>(*find(kBigText));
  copyLine_->show(typed ? std::optional<QString>(fromSjis(*typed)) : std::nullopt);
}

std::optional<std::vector<int>> QtHost::askChoices(const std::string& title, const std::vector<Choice>& choices) {
  if (closing_) return std::nullopt;
  return askPracticeChoices(window_.get(), fromSjis(title), choices);
}

void QtHost::showCopyCheck(const std::string& title, const text::CopyCheck& check) {
  if (!closing_) showCopyCheckResult(window_.get(), fromSjis(title), check);
}

std::optional<int> QtHost::chooseKochLevel(const KochLevelRequest& r) {
  if (closing_) return std::nullopt;
  // The summary's lines may end in carriage returns; Qt breaks lines at '\n'.
  return askKochLevel(window_.get(), fromSjis(r.caption), fromSjis(r.summary).replace(QChar('\r'), QChar('\n')), r.level,
                      r.lowest, r.highest);
}

PrintResult QtHost::print(const std::string& documentName, const FontChoice& font,
                          const std::vector<std::string>& lines) {
  if (closing_) return PrintResult::cancelled();
  std::unique_ptr<QPrinter> printer = choosePrinter_();
  // No printer means the user cancelled, which the core is told apart from a failure.
  if (!printer) return PrintResult::cancelled();
  QStringList shown;
  for (const std::string& line : lines) shown << fromSjis(line);
  if (std::optional<QString> failed = printLines(*printer, fromSjis(documentName), fontFor(font), shown))
    return PrintResult::failed(toSjis(*failed));
  return PrintResult::printed();
}

void QtHost::openHelpWindow(const std::vector<std::string>& lines) {
  QStringList shown;
  for (const std::string& line : lines) shown << fromSjis(line);
  // A closed help window may still exist, hidden, until finishPendingEvents() runs; it counts as
  // not open and a fresh one replaces it. An open one is kept and just gets the new lines.
  if (!helpWindowOpen()) {
    help_ = std::make_unique<HelpWindow>([this](const std::string& name) { activated(name); });
    help_->show();
  }
  help_->setLines(shown);
  raiseHelpWindow();
}

bool QtHost::helpWindowOpen() { return help_ && help_->isVisible(); }

void QtHost::raiseHelpWindow() {
  if (!helpWindowOpen()) return;
  // Minimized or covered by the maximized main window: back in front, with the focus.
  if (help_->isMinimized()) help_->showNormal();
  help_->raise();
  help_->activateWindow();
}

// Destroys the window at once; without one this does nothing.
void QtHost::closeHelpWindow() { help_.reset(); }

}  // namespace tambril::qt
