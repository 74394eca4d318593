#include "platform/qt/sound_note.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace tambril::qt {
namespace {

// A passing note stays this long.
constexpr int kPassingMs = 5000;

// Keeps the note along the bottom edge of the client area, whatever its size.
class BottomEdge final : public QObject {
 public:
  explicit BottomEdge(QLabel& note) : QObject(&note), note_(note) {}

  void place() {
    const QWidget& area = *note_.parentWidget();
    const int height = note_.sizeHint().height();
    note_.setGeometry(0, area.height() - height, area.width(), height);
    note_.raise();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == note_.parentWidget() && event->type() == QEvent::Resize) place();
    return false;
  }

 private:
  QLabel& note_;
};

}  // namespace

SoundNoteText soundNoteText(SoundStatus status) {
  switch (status) {
    case SoundStatus::NoServer:
      return {QStringLiteral("音声出力が見つかりません。音なしで練習を続けます。"), true};
    case SoundStatus::Lost:
      return {QStringLiteral("音声出力が途切れました。音なしで練習を続けます。"), true};
    case SoundStatus::Paused:
      return {QStringLiteral("音声出力が一時停止しています。再開するまで練習は止まります。"), true};
    case SoundStatus::Resumed:
      return {QStringLiteral("音声出力が再開しました。"), false};
    case SoundStatus::Back:
      return {QStringLiteral("音声出力が戻りました。"), false};
  }
  return {};
}

void showSoundNotes(MainWindow& window, AudioOutput& audio) {
  auto* note = new QLabel(&window.clientArea());
  note->setObjectName(QStringLiteral("SoundNote"));
  note->setAttribute(Qt::WA_TransparentForMouseEvents);
  note->setFocusPolicy(Qt::NoFocus);
  note->setStyleSheet(QStringLiteral("background: #ffffe1; color: black; padding: 2px 6px;"));
  note->hide();
  auto* edge = new BottomEdge(*note);
  window.clientArea().installEventFilter(edge);
  auto* hide = new QTimer(note);
  hide->setSingleShot(true);
  QObject::connect(hide, &QTimer::timeout, note, &QWidget::hide);

  audio.setStatusListener([note = QPointer<QLabel>(note), edge, hide](SoundStatus status) {
    if (!note) return;
    const SoundNoteText said = soundNoteText(status);
    note->setText(said.text);
    edge->place();
    note->show();
    if (said.stays) hide->stop();
    else hide->start(kPassingMs);
  });
}

}  // namespace tambril::qt
