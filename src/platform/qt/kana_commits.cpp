/*
 * Rewrites input-method commits to one edit box before the box sees them. Each path of the filter
 * returns false, so the box still handles the event itself, with the commit string replaced by
 * kana or emptied.
 */
#include "platform/qt/kana_commits.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QToolTip>

#include "platform/qt/key_mapping.h"
#include "platform/qt/qt_text.h"

namespace tambril::qt {

KanaCommits::KanaCommits(QWidget& edit) : QObject(&edit), edit_(edit) {
  edit.installEventFilter(this);
}

bool KanaCommits::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::InputMethod) return false;
  auto* input = static_cast<QInputMethodEvent*>(event);
  if (input->commitString().isEmpty()) return false;
  const CommitBytes commit = committedBytes(input->commitString());
  if (commit.refused.isEmpty()) {
    // The replacement range is handed on because setCommitString would otherwise reset it to zero.
    input->setCommitString(fromSjis(commit.bytes), input->replacementStart(), input->replacementLength());
    return false;
  }
  QApplication::beep();
  QToolTip::showText(edit_.mapToGlobal(edit_.inputMethodQuery(Qt::ImCursorRectangle).toRect().bottomLeft()),
                     QStringLiteral("「%1」は符号で送れない文字なので入れません。かなで確定してください。").arg(commit.refused),
                     &edit_);
  input->setCommitString({});
  return false;
}

}  // namespace tambril::qt
