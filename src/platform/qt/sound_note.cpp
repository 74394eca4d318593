/*
 * Turns sound statuses into a line of text laid over the bottom of the client area. A status is
 * first mapped to a text and to whether it stays; the other say() then shows it and either stops
 * or starts the single-shot timer that leads to dismiss(). An event filter on the area puts the
 * line back at the bottom after a resize. The audio listener holds the note by a QPointer, so a
 * status that comes after the note is gone does nothing.
 */
#include "platform/qt/sound_note.h"

#include <QEvent>
#include <QPointer>

#include "platform/qt/window_geometry.h"

namespace tambril::qt {
namespace {

struct Said {
  QString text;
  bool stays;  // until the next status
};

Said saidFor(SoundStatus status) {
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
    case SoundStatus::DeviceMissing:
      return {QStringLiteral("設定の音声出力が見つかりません。既定の出力で鳴らします。"), false};
  }
  return {};
}

}  // namespace

SoundNote::SoundNote(QWidget& area, std::chrono::milliseconds passing) : QLabel(&area), passing_(passing) {
  setObjectName(QStringLiteral("SoundNote"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setStyleSheet(QStringLiteral("background: #ffffe1; color: black; padding: 2px 6px;"));
  hide();
  hide_.setSingleShot(true);
  connect(&hide_, &QTimer::timeout, this, &SoundNote::dismiss);
  area.installEventFilter(this);
}

void SoundNote::say(SoundStatus status) {
  const Said said = saidFor(status);
  say(said.text, said.stays);
}

void SoundNote::say(const QString& text, bool stays) {
  setText(text);
  // The restored window grows by the note, so that it covers no control.
  setRestoredExtraHeight(*window(), sizeHint().height());
  place();
  show();
  // A timer still running from a passing note would hide this one too early; start() restarts it
  // for a new passing note.
  if (stays) hide_.stop();
  else hide_.start(passing_);
}

void SoundNote::dismiss() {
  hide();
  setRestoredExtraHeight(*window(), 0);
}

bool SoundNote::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) place();
  // False lets the area handle the resize itself as well.
  return false;
}

void SoundNote::place() {
  const int height = sizeHint().height();
  setGeometry(0, parentWidget()->height() - height, parentWidget()->width(), height);
  raise();
}

SoundNote& showSoundNotes(QWidget& area, AudioOutput& audio) {
  auto* made = new SoundNote(area);
  QPointer<SoundNote> note = made;
  audio.setStatusListener([note](SoundStatus status) {
    if (note) note->say(status);
  });
  return *made;
}

}  // namespace tambril::qt
