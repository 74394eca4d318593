/*
 * Loads the additions document as plain text and shows it in one shared, non-modal window. The
 * first call builds the dialog and reads the document; later calls while it exists only move the
 * cursor to the wanted section and bring the window forward. The button made here leads to the
 * same window.
 */
#include "platform/qt/additions_help.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace tambril::qt {
namespace {

constexpr qint64 kMostBytes = 1 << 20;

}  // namespace

QString additionsHelpText() {
  const QString app = QCoreApplication::applicationDirPath();
  for (const QString& place : {QString(kAdditionsHelpDocument), app + "/" + kAdditionsHelpDocument,
                               app + "/../share/tambril/" + kAdditionsHelpDocument}) {
    QFile file(place);
    // A missing file has size 0 and is passed over when open() fails; a file of exactly 1048576
    // bytes is still read.
    if (file.size() > kMostBytes || !file.open(QIODevice::ReadOnly)) continue;
    return QString::fromUtf8(file.readAll());
  }
  return QStringLiteral("追加機能の説明書 %1 を読み込めませんでした。\nプログラムと同じフォルダーに置いてください。")
      .arg(kAdditionsHelpDocument);
}

void showAdditionsHelp(QWidget* parent, const QString& section) {
  // Becomes null by itself when closing deletes the dialog, so the next call builds a new one and
  // reads the document afresh.
  static QPointer<QDialog> open;
  if (!open) {
    open = new QDialog(parent);
    open->setAttribute(Qt::WA_DeleteOnClose);
    open->setObjectName("AdditionsHelp");
    open->setWindowTitle(QStringLiteral("追加機能の説明"));
    auto* layout = new QVBoxLayout(open);
    auto* text = new QPlainTextEdit(open);
    text->setObjectName("AdditionsHelpText");
    text->setReadOnly(true);
    text->setPlainText(additionsHelpText());
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, open);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, open, &QDialog::close);
    layout->addWidget(buttons);
    open->resize(720, 560);
  }
  auto* text = open->findChild<QPlainTextEdit*>("AdditionsHelpText");
  QTextCursor at(text->document());
  // Only a line starting with the mark counts, so a mention in running text is no match; without a
  // match the cursor stays at the start.
  if (!section.isEmpty())
    for (QTextBlock b = text->document()->begin(); b.isValid(); b = b.next())
      if (b.text().startsWith(QStringLiteral("■")) && b.text().contains(section)) {
        at = QTextCursor(b);
        break;
      }
  text->moveCursor(QTextCursor::End);  // so the heading comes to the top
  // Coming from the end, the view scrolls up no further than needed, which leaves the heading at
  // the upper edge.
  text->setTextCursor(at);
  text->ensureCursorVisible();
  open->show();
  open->raise();
  open->activateWindow();
}

QPushButton* additionsHelpButton(QWidget* parent, const QString& section) {
  auto* button = new QPushButton(QStringLiteral("ヘルプ"), parent);
  button->setObjectName("AdditionsHelpButton");
  // Otherwise Enter in a dialog could press this button.
  button->setAutoDefault(false);
  // The section is captured by value, as the click comes long after this call returns.
  QObject::connect(button, &QPushButton::clicked, parent, [parent, section] { showAdditionsHelp(parent, section); });
  return button;
}

}  // namespace tambril::qt
