/*
 * Takes the user's copy of a text and shows how it compares with the text sent. askCopyText() runs
 * a CopyDialog around a CopyEdit, whose event filters handle Ctrl+Return and, when asked for,
 * romaji typing; it returns the text as it stands in the box. copyBytes() turns such text into the
 * bytes to compare, and showCopyCheckResult() displays a finished CopyCheck through
 * copyCheckHtml(). Both dialogs live on the stack and block in exec(), and the widgets made for
 * them are their children.
 */
#include "platform/qt/copy_check_dialog.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "platform/qt/additions_help.h"
#include "platform/qt/kana_commits.h"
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

// A verdict outside the enum gets no mark and a white cell.
Look lookOf(text::CopyVerdict verdict) {
  switch (verdict) {
    case text::CopyVerdict::Right: return {"✓", "#d8f0d8"};
    case text::CopyVerdict::Wrong: return {"✗", "#f8c8c8"};
    case text::CopyVerdict::Missed: return {"＿", "#c8d8f8"};
    case text::CopyVerdict::Extra: return {"＋", "#f8e8b0"};
    case text::CopyVerdict::Swapped: return {"⇄", "#e0d0f0"};
  }
  return {"", "white"};
}

// A place may have a character on one side only; the other side gets a non-breaking space, so its
// cell still has content. Escaping keeps a copied "<" or "&" from being read as markup.
QString cell(const std::string& sjis) {
  return sjis.empty() ? QStringLiteral("&nbsp;") : QString::fromStdString(text::joinedKanaText(sjis)).toHtmlEscaped();
}

// Ctrl+Return in the box takes the copy, wherever the window system's shortcuts are.
class TakeOnCtrlReturn final : public QObject {
 public:
  // The dialog is the filter's parent and deletes it, so askCopyText() can create it with a bare
  // new.
  explicit TakeOnCtrlReturn(QDialog& dialog) : QObject(&dialog), dialog_(dialog) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter || !(key->modifiers() & Qt::ControlModifier)) return false;
    // Accepting directly asks nothing, since the copy is kept. Returning true stops the key here,
    // so the box never handles it.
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
    // The signal also fires for the edits show() makes itself; writing_ tells those apart. For any
    // other cursor move the composer forgets its letters, because they may no longer stand just
    // before the cursor.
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
    // The length is tested before typed[0] is read, as keys such as the arrows carry no text. With
    // Ctrl or Alt held the key is no letter, so shortcuts are not composed.
    const bool letter = plain && typed.size() == 1 && typed[0].unicode() < 128 &&
                        composer_.takes(static_cast<unsigned char>(typed[0].toLatin1()));
    // Backspace goes to the composer, as code 8, only while pending letters are shown. Otherwise
    // the box erases by itself.
    const bool takeBack = plain && key->key() == Qt::Key_Backspace && shownPending_ > 0;
    if (letter || takeBack) {
      show(composer_.feed(letter ? static_cast<unsigned char>(typed[0].toLatin1()) : 8));
      return true;
    }
    show(composer_.finish());  // the key itself goes on to the box
    return false;
  }

 private:
  // Replaces the pending letters shown before the cursor with the finished kana and whatever is
  // pending now. Suppose "k" is shown and feed() answers an "a" with one kana and nothing pending:
  // one character is selected to the left, the kana takes its place, and shownPending_ goes from 1
  // to 0.
  void show(const std::string& done) {
    writing_ = true;
    QTextCursor cursor = edit_.textCursor();
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, shownPending_);
    const QString pending = QString::fromLatin1(composer_.pending().c_str());
    cursor.insertText(fromSjis(done) + pending);
    edit_.setTextCursor(cursor);
    // Latin-1 gives one QChar per letter, so this size is also the number of cursor steps the next
    // call must select.
    shownPending_ = static_cast<int>(pending.size());
    // Cleared only after setTextCursor(), which can move the cursor as insertText() does. Cleared
    // earlier, the constructor's handler would drop the letters just shown.
    writing_ = false;
  }

  QPlainTextEdit& edit_;
  text::RomajiComposer composer_;
  int shownPending_ = 0;
  bool writing_ = false;
};

// Characters as the user sees them (a surrogate pair is one).
qsizetype characters(const QString& text) {
  // A QString counts UTF-16 units. One letter and one surrogate pair are 3 units with 1 low
  // surrogate, so 2 characters.
  return text.size() - std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); });
}

// The first `most` characters of a text.
QString firstCharacters(const QString& text, qsizetype most) {
  qsizetype i = 0;
  // Steps over a surrogate pair as a whole, so the cut never splits one. For a pair followed by
  // "ab" and a `most` of 2, i goes to 2 and then 3, which keeps the pair and "a".
  for (qsizetype n = 0; n < most && i < text.size(); ++n) i += text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
  return text.left(i);
}

// The copy's edit box, which takes no more than `most` characters: a paste is cut before it
// goes in (a paste of megabytes would hold the window), a key past the end is refused, and
// `cut` is told either way.
class CopyEdit final : public QPlainTextEdit {
 public:
  // A `most` of 0 means no limit: both the handler below and insertFromMimeData() then let
  // everything through.
  CopyEdit(QWidget* parent, size_t most, std::function<void()> cut)
      : QPlainTextEdit(parent), most_(static_cast<qsizetype>(most)), cut_(std::move(cut)) {
    setObjectName("CopyText");
    QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
      // setPlainText() below emits textChanged again. That nested call finds the text within the
      // limit and returns here, which ends the recursion.
      if (most_ <= 0 || characters(toPlainText()) <= most_) return;
      const QString kept = firstCharacters(toPlainText(), most_);
      setPlainText(kept);
      moveCursor(QTextCursor::End);
      cut_();
    });
  }

 protected:
  void insertFromMimeData(const QMimeData* source) override {
    if (most_ <= 0 || !source->hasText()) return QPlainTextEdit::insertFromMimeData(source);
    // The paste replaces the selection, so selected characters count as free. With a limit of 100,
    // 95 in the box and 3 of them selected, the room is 100 - 95 + 3 = 8.
    const qsizetype room =
        most_ - characters(toPlainText()) + characters(textCursor().selectedText());
    const QString text = source->text();
    if (characters(text) <= room) return QPlainTextEdit::insertFromMimeData(source);
    insertPlainText(firstCharacters(text, std::max<qsizetype>(room, 0)));
    cut_();
  }

 private:
  qsizetype most_;
  std::function<void()> cut_;
};

// The copy box. Esc, the Cancel button and the close box ask before a copy typed is thrown
// away: an input method's user presses Esc to cancel a conversion and may press it once more.
class CopyDialog final : public QDialog {
 public:
  // The callback reads note_ through `this` when a cut happens, by which time the constructor has
  // set it.
  CopyDialog(QWidget* parent, size_t most)
      : QDialog(parent),
        note_(new QLabel(this)),
        edit_(new CopyEdit(this, most, [this, most] {
          note_->setText(QStringLiteral("写しは %1 文字まで（送信した文字の10倍ほど）です。それより後は入れませんでした。")
                             .arg(most));
          note_->show();
        })) {
    note_->setObjectName("CopyNote");
    note_->setWordWrap(true);
    note_->setStyleSheet("QLabel { color: #a00000; }");
    note_->hide();
  }
  CopyEdit* edit() { return edit_; }
  QLabel* note() { return note_; }
  // The question is asked here and in closeEvent(), not in reject(). Code that calls reject()
  // directly throws the copy away unasked, so the Cancel button must be connected to this method.
  void cancel() {
    if (keepsCopy()) return;
    reject();
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Caught before QDialog sees it, whose own handling of Esc would reject the dialog at once.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
      cancel();
      return;
    }
    QDialog::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    // An ignored close event leaves the dialog open with its text.
    if (keepsCopy()) event->ignore();
    else QDialog::closeEvent(event);
  }

 private:
  // A copy typed is kept unless the user says to throw it away.
  bool keepsCopy() {
    // A copy of nothing but blanks and line ends counts as empty and is dropped without a
    // question.
    if (edit_->toPlainText().trimmed().isEmpty()) return false;
    QMessageBox ask(QMessageBox::Question, windowTitle(), QStringLiteral("入力した写しを捨てますか？"),
                    QMessageBox::Yes | QMessageBox::No, this);
    ask.setObjectName("DiscardCopy");
    ask.setDefaultButton(QMessageBox::No);
    // Esc answers No, so pressing it a second time, on the question, returns to the copy.
    ask.setEscapeButton(QMessageBox::No);
    return ask.exec() != QMessageBox::Yes;
  }

  QLabel* note_;
  CopyEdit* edit_;
};

// A long text wraps at the first blank after this many columns, or right there if a line has none.
constexpr size_t kColumnsPerRow = 24, kMostColumnsPerRow = 40;
// Rich text of more places would take the window minutes to lay out; the counts cover them all.
constexpr size_t kMostPlacesShown = 2000;

}  // namespace

std::optional<QString> askCopyText(QWidget* parent, const CopyBox& box) {
  CopyDialog dialog(parent, box.mostCharacters);
  dialog.setWindowTitle(fromSjis(box.title));
  auto* label = new QLabel(fromSjis(box.prompt), &dialog);
  label->setTextFormat(Qt::PlainText);
  CopyEdit* edit = dialog.edit();
  edit->setTabChangesFocus(true);
  edit->setMinimumSize(480, 160);
  // The limit is already active: if the earlier text is too long, it is cut here and the note
  // shows from the start.
  edit->setPlainText(fromSjis(box.typed));
  edit->moveCursor(QTextCursor::End);
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
  buttons->addButton(additionsHelpButton(&dialog, QStringLiteral("照合")), QDialogButtonBox::HelpRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &CopyDialog::cancel);
  edit->installEventFilter(new TakeOnCtrlReturn(dialog));
  // Qt runs the filter installed last first. On Ctrl+Return this one therefore finishes the
  // pending letters before TakeOnCtrlReturn accepts the dialog; installed the other way round, the
  // copy would be taken with them unfinished.
  if (box.romaji) edit->installEventFilter(new RomajiTyping(*edit));
  new KanaCommits(*edit);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(label);
  layout->addWidget(edit);
  layout->addWidget(dialog.note());
  layout->addWidget(buttons);
  edit->setFocus();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return edit->toPlainText();
}

std::string copyBytes(const QString& typed) {
  std::string out;
  // Going through UCS-4 makes a surrogate pair one character, so it yields a single "?" and not
  // two.
  for (char32_t c : typed.toUcs4()) {
    // The half-width form is tried first, because full-width kana, letters and digits have a
    // Shift-JIS form too and would otherwise stay full-width and not match.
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
  QString html = QStringLiteral("<p>正解率 <b>%1%</b>（正しい %2 ／ 違い %3 ／ 抜け %4 ／ 余分 %5 ／ 入れ替わり %6）</p>")
                     .arg(check.percent())
                     .arg(check.right)
                     .arg(check.wrong)
                     .arg(check.missed)
                     .arg(check.extra)
                     .arg(check.swapped);
  html += QStringLiteral("<p>✓ 正しい　✗ 違い　＿ 抜け　＋ 余分　⇄ 入れ替わり（隣どうしで一つの誤り）</p>");
  const size_t shown = std::min(check.places.size(), kMostPlacesShown);
  // Each pass builds one table, a row of the display; the inner loop advances i. 100 places
  // without a blank give rows of 40, 40 and 20.
  for (size_t i = 0; i < shown;) {
    QString sent, typed, marks;
    for (size_t columns = 0; i < shown && columns < kMostColumnsPerRow; ++i, ++columns) {
      const text::AlignedCharacter& p = check.places[i];
      if (p.isBlank()) {
        // A blank from column 24 on ends the row and is skipped, as break bypasses the loop's own
        // ++i. With blanks at places 10 and 30, the first becomes an empty column and the second
        // ends the row, so the next one starts at place 31.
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
  // Blocks until the dialog is closed. The answer is unused, as there is nothing to choose.
  dialog.exec();
}

}  // namespace tambril::qt
