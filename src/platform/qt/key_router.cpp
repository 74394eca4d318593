#include "platform/qt/key_router.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include "platform/qt/key_mapping.h"

namespace tambril::qt {
namespace {

// An input method asks the focus widget what it edits; a key receiver edits nothing, so
// compositions start afresh, with the cursor where the answer appears (in `widget`'s coordinates).
void answerQuery(QWidget& widget, const QRect& cursor, QInputMethodQueryEvent& query) {
  const Qt::InputMethodQueries queries = query.queries();
  for (int bit = 0; bit < 32; ++bit) {
    const auto q = Qt::InputMethodQuery(queries.toInt() & (1u << bit));
    switch (q) {
      case Qt::ImEnabled: query.setValue(q, true); break;
      case Qt::ImHints: query.setValue(q, int(Qt::ImhNone)); break;
      case Qt::ImCursorRectangle: query.setValue(q, cursor); break;
      case Qt::ImFont: query.setValue(q, widget.font()); break;
      case Qt::ImCursorPosition:
      case Qt::ImAnchorPosition: query.setValue(q, 0); break;
      case Qt::ImSurroundingText:
      case Qt::ImCurrentSelection:
      case Qt::ImTextBeforeCursor:
      case Qt::ImTextAfterCursor: query.setValue(q, QString()); break;
      default: break;
    }
  }
  query.accept();
}

// Space or Return on a push button that has the focus presses it, as on any desktop: the idle
// trainer gives the focus to Start for this. Every other key goes to the practice.
QPushButton* pressedButton(const QKeyEvent& key) {
  auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
  if (!button || key.modifiers() & ~Qt::KeypadModifier) return nullptr;
  const bool press = key.key() == Qt::Key_Space || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
  return press ? button : nullptr;
}

// Edit boxes, and the menu bar while the user walks it with the keyboard.
bool keepsItsKeys(const QWidget* widget) {
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QMenuBar*>(widget);
}

}  // namespace

KeyRouter::KeyRouter(QWidget& window, QWidget& display, Post post, Beep beep)
    : window_(window), post_(std::move(post)), beep_(std::move(beep)), preedit_(window, display) {
  window_.setAttribute(Qt::WA_InputMethodEnabled);
  for (QWidget* child : window_.findChildren<QWidget*>())
    if (!keepsItsKeys(child)) child->setAttribute(Qt::WA_InputMethodEnabled);
  qApp->installEventFilter(this);
}

KeyRouter::~KeyRouter() { qApp->removeEventFilter(this); }

bool KeyRouter::receivesKeys(const QObject* receiver) const {
  const auto* widget = qobject_cast<const QWidget*>(receiver);
  if (!widget || widget->window() != &window_ || keepsItsKeys(widget)) return false;
  // A key an edit box passes on (Return, Esc) goes up to its parents: it is still the box's.
  return !keepsItsKeys(QApplication::focusWidget());
}

void KeyRouter::postAll(const std::string& bytes) {
  if (!bytes.empty()) preedit_.note({});
  for (char b : bytes) post_(static_cast<unsigned char>(b));
}

void KeyRouter::commit(const QString& text) {
  const CommitBytes commit = committedBytes(text);
  if (commit.refused.isEmpty()) {
    postAll(commit.bytes);
    return;
  }
  beep_();
  preedit_.note(QStringLiteral("「%1」は符号で送れない文字なので、答えにしません。かなで確定してください。").arg(commit.refused));
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (!receivesKeys(watched)) return false;
      {
        auto* key = static_cast<QKeyEvent*>(event);
        if (QPushButton* button = pressedButton(*key)) {
          if (!key->isAutoRepeat()) button->click();
          return true;
        }
        std::string bytes = keyBytes(key->key(), key->modifiers(), key->text());
        // Ctrl and Alt combinations stay with the window: menu access keys and shortcuts.
        if (bytes.empty() && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
        postAll(bytes);
      }
      return true;
    case QEvent::InputMethod:
      if (!receivesKeys(watched)) return false;
      {
        auto* input = static_cast<QInputMethodEvent*>(event);
        preedit_.show(input->preeditString());
        commit(input->commitString());
      }
      return true;
    case QEvent::InputMethodQuery:
      if (!receivesKeys(watched)) return false;
      {
        auto* widget = static_cast<QWidget*>(watched);
        const QRect cursor = preedit_.answerCursor();
        answerQuery(*widget, QRect(widget->mapFrom(&window_, cursor.topLeft()), cursor.size()),
                    *static_cast<QInputMethodQueryEvent*>(event));
      }
      return true;
    default: return false;
  }
}

}  // namespace tambril::qt
