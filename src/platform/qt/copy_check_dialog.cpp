#include "platform/qt/copy_check_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

#include "platform/qt/additions_help.h"
#include "platform/qt/qt_text.h"
#include "text/kana.h"
#include "text/romaji.h"
#include "text/sjis.h"

namespace tambril::qt {
namespace {

struct Look {
  const char* mark;
  const char* colour;  // of the column, on white
};

Look lookOf(text::CopyVerdict verdict) {
  switch (verdict) {
    case text::CopyVerdict::Right: return {"✓", "#d8f0d8"};
    case text::CopyVerdict::Wrong: return {"✗", "#f8c8c8"};
    case text::CopyVerdict::Missed: return {"＿", "#c8d8f8"};
    case text::CopyVerdict::Extra: return {"＋", "#f8e8b0"};
  }
  return {"", "white"};
}

QString cell(const std::string& sjis) { return sjis.empty() ? QStringLiteral("&nbsp;") : fromSjis(sjis).toHtmlEscaped(); }

// Ctrl+Return in the box takes the copy, wherever the window system's shortcuts are.
class TakeOnCtrlReturn final : public QObject {
 public:
  explicit TakeOnCtrlReturn(QDialog& dialog) : QObject(&dialog), dialog_(dialog) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter || !(key->modifiers() & Qt::ControlModifier)) return false;
    dialog_.accept();
    return true;
  }

 private:
  QDialog& dialog_;
};

// Romaji typed into the box becomes kana in place: the pending letters stand before the cursor
// and are replaced once they make a kana. Moving the cursor leaves them as typed.
class RomajiTyping final : public QObject {
 public:
  explicit RomajiTyping(QPlainTextEdit& edit) : QObject(&edit), edit_(edit) {
    QObject::connect(&edit, &QPlainTextEdit::cursorPositionChanged, this, [this] {
      if (writing_) return;
      composer_ = {};
      shownPending_ = 0;
    });
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool letter = plain && typed.size() == 1 && typed[0].unicode() < 128 && typed[0].isLetter();
    const bool takeBack = plain && key->key() == Qt::Key_Backspace && shownPending_ > 0;
    if (letter || takeBack) {
      show(composer_.feed(letter ? static_cast<unsigned char>(typed[0].toLatin1()) : 8));
      return true;
    }
    show(composer_.finish());  // the key itself goes on to the box
    return false;
  }

 private:
  void show(const std::string& done) {
    writing_ = true;
    QTextCursor cursor = edit_.textCursor();
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, shownPending_);
    const QString pending = QString::fromLatin1(composer_.pending().c_str());
    cursor.insertText(fromSjis(done) + pending);
    edit_.setTextCursor(cursor);
    shownPending_ = static_cast<int>(pending.size());
    writing_ = false;
  }

  QPlainTextEdit& edit_;
  text::RomajiComposer composer_;
  int shownPending_ = 0;
  bool writing_ = false;
};

// A long text wraps at the first blank after this many columns, or right there if a line has none.
constexpr size_t kColumnsPerRow = 24, kMostColumnsPerRow = 40;
// Rich text of more places would take the window minutes to lay out; the counts cover them all.
constexpr size_t kMostPlacesShown = 2000;

}  // namespace

std::optional<QString> askCopyText(QWidget* parent, const QString& title, const QString& prompt, bool romaji) {
  QDialog dialog(parent);
  dialog.setWindowTitle(title);
  auto* label = new QLabel(prompt, &dialog);
  label->setTextFormat(Qt::PlainText);
  auto* edit = new QPlainTextEdit(&dialog);
  edit->setObjectName("CopyText");
  edit->setTabChangesFocus(true);
  edit->setMinimumSize(480, 160);
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
  buttons->addButton(additionsHelpButton(&dialog, QStringLiteral("照合")), QDialogButtonBox::HelpRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  edit->installEventFilter(new TakeOnCtrlReturn(dialog));
  if (romaji) edit->installEventFilter(new RomajiTyping(*edit));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(label);
  layout->addWidget(edit);
  layout->addWidget(buttons);
  edit->setFocus();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return edit->toPlainText();
}

std::string copyBytes(const QString& typed) {
  std::string out;
  for (char32_t c : typed.toUcs4()) {
    if (std::optional<std::string> half = text::halfWidthBytes(c)) {
      out += *half;
    } else if (std::optional<std::string> sjis = text::utf8ToSjis(QString::fromUcs4(&c, 1).toStdString())) {
      out += *sjis;
    } else {
      out += '?';
    }
  }
  return out;
}

QString copyCheckHtml(const text::CopyCheck& check) {
  QString html = QStringLiteral("<p>正解率 <b>%1%</b>（正しい %2 ／ 違い %3 ／ 抜け %4 ／ 余分 %5）</p>")
                     .arg(check.percent())
                     .arg(check.right)
                     .arg(check.wrong)
                     .arg(check.missed)
                     .arg(check.extra);
  html += QStringLiteral("<p>✓ 正しい　✗ 違い　＿ 抜け　＋ 余分</p>");
  const size_t shown = std::min(check.places.size(), kMostPlacesShown);
  for (size_t i = 0; i < shown;) {
    QString sent, typed, marks;
    for (size_t columns = 0; i < shown && columns < kMostColumnsPerRow; ++i, ++columns) {
      const text::AlignedCharacter& p = check.places[i];
      if (p.isBlank()) {
        if (columns >= kColumnsPerRow) {
          ++i;
          break;
        }
        sent += "<td></td>", typed += "<td></td>", marks += "<td></td>";
        continue;
      }
      const Look look = lookOf(p.verdict);
      const QString open = QStringLiteral("<td align=\"center\" bgcolor=\"%1\">").arg(look.colour);
      sent += open + cell(p.sent) + "</td>";
      typed += open + cell(p.typed) + "</td>";
      marks += open + look.mark + "</td>";
    }
    html += "<table cellspacing=\"1\" cellpadding=\"3\"><tr><td>送信</td>" + sent + "</tr><tr><td>受信</td>" + typed +
            "</tr><tr><td></td>" + marks + "</tr></table><br>";
  }
  if (shown < check.places.size())
    html += QStringLiteral("<p>（以下 %1 か所は省略）</p>").arg(check.places.size() - shown);
  return html;
}

void showCopyCheckResult(QWidget* parent, const QString& title, const text::CopyCheck& check) {
  QDialog dialog(parent);
  dialog.setWindowTitle(title);
  auto* view = new QTextBrowser(&dialog);
  view->setObjectName("CopyCheckResult");
  view->setHtml(copyCheckHtml(check));
  view->setMinimumSize(640, 320);
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(additionsHelpButton(&dialog, QStringLiteral("照合")), QDialogButtonBox::HelpRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(view);
  layout->addWidget(buttons);
  buttons->setFocus();
  dialog.exec();
}

}  // namespace tambril::qt
