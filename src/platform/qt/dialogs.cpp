#include "platform/qt/dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <utility>
#include <vector>

namespace tambril::qt {
namespace {

using Answer = std::pair<QMessageBox::StandardButton, int>;

std::vector<Answer> answersOf(ButtonSet set) {
  using B = QMessageBox;
  switch (set) {
    case ButtonSet::Ok: return {{B::Ok, kAnswerOk}};
    case ButtonSet::OkCancel: return {{B::Ok, kAnswerOk}, {B::Cancel, kAnswerCancel}};
    case ButtonSet::AbortRetryIgnore:
      return {{B::Abort, kAnswerAbort}, {B::Retry, kAnswerRetry}, {B::Ignore, kAnswerIgnore}};
    case ButtonSet::YesNoCancel: return {{B::Yes, kAnswerYes}, {B::No, kAnswerNo}, {B::Cancel, kAnswerCancel}};
    case ButtonSet::YesNo: return {{B::Yes, kAnswerYes}, {B::No, kAnswerNo}};
    case ButtonSet::RetryCancel: return {{B::Retry, kAnswerRetry}, {B::Cancel, kAnswerCancel}};
  }
  return {{B::Ok, kAnswerOk}};
}

QMessageBox::Icon iconOf(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Stop: return QMessageBox::Critical;
    case BoxIcon::Question: return QMessageBox::Question;
    case BoxIcon::Exclamation: return QMessageBox::Warning;
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// Room in a title bar beside its caption: the window manager's icon and buttons, and margins.
constexpr int kTitleBarExtras = 160;

// A box is as wide as its text and buttons need, and the window manager cuts a longer caption
// short ("s..."): a spacer under the box's content keeps room for the whole caption.
void keepRoomForCaption(QMessageBox& box, const QString& caption) {
  QFont titleFont = QApplication::font();
  titleFont.setBold(true);  // title bars draw their caption bold, at least as wide as this
  const int width = QFontMetrics(titleFont).horizontalAdvance(caption) + kTitleBarExtras;
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

}  // namespace

int showMessageBox(QWidget* parent, const QString& caption, const QString& text, ButtonSet buttons, BoxIcon icon) {
  QMessageBox box(iconOf(icon), caption, text, QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);
  keepRoomForCaption(box, caption);
  const std::vector<Answer> answers = answersOf(buttons);
  for (const auto& [button, code] : answers) box.addButton(button);
  // The first button is the default. Esc takes Qt's choice: Cancel, a lone OK, or No.
  box.setDefaultButton(answers.front().first);
  box.exec();
  const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
  for (const auto& [button, code] : answers)
    if (button == clicked) return code;
  return kAnswerCancel;
}

// Beyond this a prompt line wraps.
constexpr int kInputPromptMaxWidth = 560;

std::optional<QString> askText(QWidget* parent, const QString& title, const QString& prompt,
                               const QString& defaultText) {
  QDialog dialog(parent);
  dialog.setWindowTitle(title);
  auto* label = new QLabel(prompt, &dialog);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  // A wrapped label would take the narrowest width: a prompt line that fits the screen stays whole.
  int widest = 0;
  for (const QString& line : prompt.split(QLatin1Char('\n'))) widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
  label->setMinimumWidth(std::min(widest + 2, kInputPromptMaxWidth));
  auto* edit = new QLineEdit(defaultText.left(kInputMaxLength), &dialog);
  edit->setMaxLength(kInputMaxLength);
  edit->selectAll();
  auto* buttons = new QDialogButtonBox(Qt::Vertical, &dialog);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
  ok->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* grid = new QGridLayout(&dialog);
  grid->addWidget(label, 0, 0, Qt::AlignTop);
  grid->addWidget(buttons, 0, 1);
  grid->addWidget(edit, 1, 0, 1, 2);
  edit->setFocus();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return edit->text();
}

QString nameFilter(const QString& description, const QString& pattern) {
  const QString trimmed = description.trimmed();
  // Qt reads the patterns from parentheses at the very end of the filter.
  if (trimmed.endsWith(QLatin1Char('(') + pattern + QLatin1Char(')'))) return trimmed;
  return trimmed + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

std::optional<QString> askOpenFile(QWidget* parent, const QString& title, const QString& initialName,
                                   const QString& filter) {
  QFileDialog dialog(parent, title, QDir::currentPath(), filter);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);  // *.DAT finds x.dat as well
  // The name box starts with the initial name, a pattern such as "*.DAT" included.
  dialog.selectFile(initialName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

std::optional<QFont> askFont(QWidget* parent) {
  QFontDialog dialog(QFontDatabase::systemFont(QFontDatabase::GeneralFont), parent);
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedFont();
}

}  // namespace tambril::qt
