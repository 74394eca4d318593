#include "platform/qt/application_start.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tambril::qt {
namespace {

// Messages while the platform starts: held back, and passed on once it has started. When it
// cannot start, the first of the platform's own says why.
struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};
std::vector<HeldMessage> held;
QtMessageHandler passOn = nullptr;

[[noreturn]] void endWithoutDisplay(const QString& reason) {
  std::fprintf(stderr, "tambril: cannot open the window: %s\n", qPrintable(reason.trimmed()));
  std::fflush(stderr);
  std::_Exit(kNoDisplayStatus);
}

void holdWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    for (const HeldMessage& m : held)
      if (m.category.startsWith("qt.qpa")) endWithoutDisplay(m.text);
    endWithoutDisplay(text.section(QLatin1Char('\n'), 0, 0));
  }
  held.push_back({type, QByteArray(context.category ? context.category : "default"), text});
}

bool platformChosen(int argc, char** argv) {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return true;
  return false;
}

}  // namespace

std::unique_ptr<QApplication> startApplication(int& argc, char** argv) {
  // The desktop's default platform needs a display server; say so before Qt gives up on it.
  if (!platformChosen(argc, argv) && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    endWithoutDisplay(QStringLiteral("no display (DISPLAY is not set)"));

  passOn = qInstallMessageHandler(holdWhileStarting);
  auto app = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(passOn);
  for (const HeldMessage& m : held) {
    const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
    if (passOn) passOn(m.type, context, m.text);
    else qt_message_output(m.type, context, m.text);
  }
  held.clear();
  return app;
}

}  // namespace tambril::qt
