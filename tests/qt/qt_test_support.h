#pragma once
// What the Qt tests share: an Inbox that records what the host delivers, a host attached to it,
// and a way to act on a modal dialog from inside its loop. The offscreen QApplication, with Qt's
// Japanese translation, is made once for the whole program (qt_environment.cpp).

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "app/host.h"
#include "platform/qt/qt_host.h"

namespace tambril::qt::testing {

struct RecordingInbox final : Inbox {
  void postCommand(command::Id command) override { commands.push_back(command::handlerName(command)); }
  void postKey(unsigned char key) override { keys.push_back(static_cast<char>(key)); }
  void windowClosing() override { ++closings; }

  std::vector<std::string> commands;
  std::string keys;
  int closings = 0;
};

class HostTest : public ::testing::Test {
 protected:
  HostTest() { host.attach(inbox); }

  // Shows the main window and waits until it is on screen.
  void showWindow() {
    host.mainWindow().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host.mainWindow()));
  }
  QWidget* control(std::string_view name) { return host.mainWindow().control(name); }
  QWidget* control(control::Id id) { return host.mainWindow().control(id); }

  RecordingInbox inbox;
  QtHost host;
};

// Runs `action` on the modal dialog of type D once one is open, from inside its event loop.
template <typename D, typename F>
void whenDialogOpens(F action) {
  auto* poll = new QTimer(qApp);
  poll->setInterval(0);
  QObject::connect(poll, &QTimer::timeout, [poll, action] {
    if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
      poll->stop();
      poll->deleteLater();
      action(dialog);
    }
  });
  poll->start();
}

}  // namespace tambril::qt::testing
