// Keys of the main window into the key queue: the mapping, and the way from a key press or an
// input-method commit on a widget of the window.

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>

#include <set>

#include "morse/code_table.h"
#include "morse/language.h"
#include "morse/sound_service.h"
#include "platform/qt/key_mapping.h"
#include "qt_test_support.h"
#include "text/romaji.h"
#include "text/sjis.h"

namespace tambril::qt::testing {
namespace {

struct KeyCase {
  const char* what;
  int key;
  Qt::KeyboardModifiers modifiers;
  QString text;
  std::string bytes;
};

TEST(KeyMapping, KeysGiveTheirQueueBytes) {
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const KeyCase cases[] = {
      {"letter", Qt::Key_A, none, "a", "a"},
      {"capital", Qt::Key_A, Qt::ShiftModifier, "A", "A"},
      {"digit on the keypad", Qt::Key_5, Qt::KeypadModifier, "5", "5"},
      {"blank", Qt::Key_Space, none, " ", " "},
      {"symbol", Qt::Key_Question, Qt::ShiftModifier, "?", "?"},
      {"Return", Qt::Key_Return, none, "\r", "\r"},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", "\r"},
      {"Esc", Qt::Key_Escape, none, "\x1b", "\x1b"},
      {"Backspace", Qt::Key_Backspace, none, "\b", "\b"},
      {"Tab", Qt::Key_Tab, none, "\t", "\t"},
      {"Right", Qt::Key_Right, none, "", "\x1c"},
      {"Left", Qt::Key_Left, none, "", "\x1d"},
      {"Up", Qt::Key_Up, none, "", "\x1e"},
      {"Down", Qt::Key_Down, none, "", "\x1f"},
      {"Home", Qt::Key_Home, none, "", "\x0b"},
      {"half-width kana", Qt::Key_unknown, none, "ｱ", "\xB1"},
      {"half-width sign", Qt::Key_unknown, none, "ﾟ", "\xDF"},
      {"kana layout: full-width katakana", Qt::Key_unknown, none, "ア", "\xB1"},
      {"voiced kana from a kana layout", Qt::Key_unknown, none, "ガ", "\xB6\xDE"},
      {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, "\x03", ""},
      {"Ctrl+Shift+A", Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, "\x01", ""},
      {"Alt+F", Qt::Key_F, Qt::AltModifier, "f", ""},
      {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, "\r", ""},
      {"Delete", Qt::Key_Delete, none, "\x7f", ""},
      {"F1", Qt::Key_F1, none, "", ""},
      {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, "", ""},
      {"a character without a one-byte form", Qt::Key_unknown, none, "漢", ""},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(keyBytes(c.key, c.modifiers, c.text), c.bytes) << c.what;
}

TEST(KeyMapping, InputMethodCommitsBecomeHalfWidthBytes) {
  const std::pair<QString, std::string> cases[] = {
      {"か", "\xB6"},
      {"カタカナ", "\xB6\xC0\xB6\xC5"},
      {"がぱ", "\xB6\xDE\xCA\xDF"},  // voiced kana: the kana and the mark
      {"ヴ", "\xB3\xDE"},
      {"ＡＢ１", "AB1"},  // full-width letters and digits
      {"。「ー」", "\xA1\xA2\xB0\xA3"},
      // small kana full size, in all three forms; only the old kana give ｨ and ｪ
      {"さいしょはゆっくり", text::sjis("ｻｲｼﾖﾊﾕﾂｸﾘ")},
      {"ウィスキー", text::sjis("ｳｲｽｷｰ")},
      {"ｮｯｨｪ", text::sjis("ﾖﾂｲｴ")},
      {"ゐゑヰヱ", text::sjis("ｨｪｨｪ")},
      {"\n", ""},
  };
  for (const auto& [commit, bytes] : cases) {
    const CommitBytes got = committedBytes(commit);
    EXPECT_EQ(got.bytes, bytes) << commit.toStdString();
    EXPECT_TRUE(got.refused.isEmpty()) << commit.toStdString();
  }
  // A kanji is not sent at all: the whole commit is refused, naming the first one.
  const CommitBytes kanji = committedBytes("か感じ字");
  EXPECT_EQ(kanji.bytes, "");
  EXPECT_EQ(kanji.refused, "感");
}

// The keys of the kana layout keep the half-width small ｨ/ｪ the code sends as ヰ/ヱ.
TEST(KeyMapping, KanaLayoutSmallKanaAreTheOldKanaKeys) {
  EXPECT_EQ(keyBytes(Qt::Key_unknown, Qt::ShiftModifier, "ィ"), "\xA8");
  EXPECT_EQ(keyBytes(Qt::Key_unknown, Qt::ShiftModifier, "ェ"), "\xAA");
}

// Every character the Wabun code sends can be answered three ways: in romaji, on the kana
// layout and through the input method.
TEST(KeyMapping, EveryWabunCharacterIsReachableFromEachWayOfTyping) {
  struct Way {
    const char* wabun;   // UTF-8 half-width, the byte sent
    const char* romaji;  // keys with romaji on
    const char* layout;  // what the kana layout's key types
    const char* commit;  // what the input method commits
  };
  const Way ways[] = {
      {"ｲ", "i", "イ", "い"},   {"ﾛ", "ro", "ロ", "ろ"},  {"ﾊ", "ha", "ハ", "は"},   {"ﾆ", "ni", "ニ", "に"},
      {"ﾎ", "ho", "ホ", "ほ"},  {"ﾍ", "he", "ヘ", "へ"},  {"ﾄ", "to", "ト", "と"},   {"ﾁ", "chi", "チ", "ち"},
      {"ﾘ", "ri", "リ", "り"},  {"ﾇ", "nu", "ヌ", "ぬ"},  {"ﾙ", "ru", "ル", "る"},   {"ｦ", "wo", "ヲ", "を"},
      {"ﾜ", "wa", "ワ", "わ"},  {"ｶ", "ka", "カ", "か"},  {"ﾖ", "yo", "ヨ", "よ"},   {"ﾀ", "ta", "タ", "た"},
      {"ﾚ", "re", "レ", "れ"},  {"ｿ", "so", "ソ", "そ"},  {"ﾂ", "tsu", "ツ", "つ"},  {"ﾈ", "ne", "ネ", "ね"},
      {"ﾅ", "na", "ナ", "な"},  {"ﾗ", "ra", "ラ", "ら"},  {"ﾑ", "mu", "ム", "む"},   {"ｳ", "u", "ウ", "う"},
      {"ｨ", "wyi", "ィ", "ゐ"}, {"ﾉ", "no", "ノ", "の"},  {"ｵ", "o", "オ", "お"},    {"ｸ", "ku", "ク", "く"},
      {"ﾔ", "ya", "ヤ", "や"},  {"ﾏ", "ma", "マ", "ま"},  {"ｹ", "ke", "ケ", "け"},   {"ﾌ", "fu", "フ", "ふ"},
      {"ｺ", "ko", "コ", "こ"},  {"ｴ", "e", "エ", "え"},   {"ﾃ", "te", "テ", "て"},   {"ｱ", "a", "ア", "あ"},
      {"ｻ", "sa", "サ", "さ"},  {"ｷ", "ki", "キ", "き"},  {"ﾕ", "yu", "ユ", "ゆ"},   {"ﾒ", "me", "メ", "め"},
      {"ﾐ", "mi", "ミ", "み"},  {"ｼ", "shi", "シ", "し"}, {"ｪ", "wye", "ェ", "ゑ"},  {"ﾋ", "hi", "ヒ", "ひ"},
      {"ﾓ", "mo", "モ", "も"},  {"ｾ", "se", "セ", "せ"},  {"ｽ", "su", "ス", "す"},   {"ﾝ", "nn", "ン", "ん"},
      {"ﾞ", "@", "゛", "゛"},   {"ﾟ", "[", "゜", "゜"},   {"ｰ", "-", "ー", "ー"},    {"､", ",", "、", "、"},
      {"｣", "]", "」", "」"},   {"｢", "{", "「", "「"},   {"｡", ".", "。", "。"},
  };
  std::set<std::string> covered;
  for (const Way& w : ways) {
    SCOPED_TRACE(w.wabun);
    const std::string sent = text::sjis(w.wabun);
    EXPECT_EQ(text::romajiToKana(w.romaji), sent);
    EXPECT_EQ(keyBytes(Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(w.layout)), sent);
    EXPECT_EQ(committedBytes(QString::fromUtf8(w.commit)).bytes, sent);
    covered.insert(sent);
  }
  // Digits and the parentheses are typed as themselves; the input method commits them full width.
  for (char c : std::string("0123456789()")) {
    const std::string key(1, c);
    const QString fullWidth(QChar(0xFF01 + (c - '!')));
    EXPECT_EQ(text::romajiToKana(key), key);
    EXPECT_EQ(keyBytes(Qt::Key_unknown, Qt::NoModifier, QString::fromLatin1(key.c_str())), key);
    EXPECT_EQ(committedBytes(fullWidth).bytes, key);
    covered.insert(key);
  }
  // Nothing the code sends in Japanese is left out.
  for (int b = 0x21; b <= 0xDF; ++b) {
    const std::string ch(1, static_cast<char>(b));
    if (b >= 'A' && b <= 'Z') continue;  // Latin letters belong to the other code
    if (morse::elementsOf(ch, morse::kJapanese).empty()) continue;
    if (std::string("?+-./=#$,").find(static_cast<char>(b)) != std::string::npos) continue;  // European signs
    EXPECT_TRUE(covered.count(ch)) << "no way to type byte " << b;
  }
}

class KeyRoutingTest : public HostTest {
 protected:
  void SetUp() override {
    showWindow();
    host.activateMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.mainWindow()));
  }
  void type(QWidget* w, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::sendKeyEvent(QTest::Click, w, key, text, modifiers);
  }
};

TEST_F(KeyRoutingTest, KeysOnButtonsAndTheWindowGoToTheQueueAndPressNothing) {
  host.setFocus(control::kButton1);
  type(control("Button1"), Qt::Key_A, "a");
  type(control("Button1"), Qt::Key_unknown, "ｱ");
  type(control("Button1"), Qt::Key_C, "\x03", Qt::ControlModifier);
  host.setFocus(control::kMainForm);
  type(&host.mainWindow().clientArea(), Qt::Key_Space, " ");
  type(&host.mainWindow().clientArea(), Qt::Key_Return, "\r");
  type(&host.mainWindow().clientArea(), Qt::Key_Escape, "\x1b");
  type(&host.mainWindow().clientArea(), Qt::Key_Home, "");
  host.pumpEvents();
  EXPECT_EQ(inbox.keys, "a\xB1 \r\x1b\x0b");
  EXPECT_TRUE(inbox.commands.empty());
}

TEST_F(KeyRoutingTest, SpaceOrReturnPressesTheFocusedButtonInsteadOfBeingAKey) {
  host.setFocus(control::kButton1);
  type(control("Button1"), Qt::Key_Space, " ");
  type(control("Button1"), Qt::Key_Return, "\r");
  host.setFocus(control::kButton9);
  type(control("Button9"), Qt::Key_Enter, "\r", Qt::KeypadModifier);
  host.pumpEvents();
  EXPECT_TRUE(inbox.keys.empty());
  EXPECT_EQ(inbox.commands, (std::vector<std::string>{"BUTTON1_ON", "BUTTON1_ON", "BUTTON9_ON"}));
}

TEST_F(KeyRoutingTest, AnEditBoxWithTheFocusKeepsItsKeys) {
  auto* edit = qobject_cast<QLineEdit*>(control("Edit1"));
  host.setFocus(control::kEdit1);
  QTest::keyClicks(edit, "120");
  EXPECT_EQ(edit->text(), "120");
  // Keys the box does not use go up to the window, and still make no key.
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_TRUE(inbox.keys.empty());
  host.setFocus(control::kButton1);
  type(control("Button1"), Qt::Key_1, "1");
  EXPECT_EQ(edit->text(), "120");
  EXPECT_EQ(inbox.keys, "1");
}

TEST_F(KeyRoutingTest, KeyReceiversAcceptInputMethodsAndTheirCommits) {
  for (const char* name : {"Button1", "Radio1", "Check1"}) {
    QWidget* w = control(name);
    EXPECT_TRUE(w->testAttribute(Qt::WA_InputMethodEnabled)) << name;
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImSurroundingText | Qt::ImCursorRectangle);
    QApplication::sendEvent(w, &query);
    EXPECT_TRUE(query.value(Qt::ImEnabled).toBool()) << name;
    EXPECT_EQ(query.value(Qt::ImSurroundingText).toString(), QString()) << name;
  }
  EXPECT_TRUE(host.mainWindow().clientArea().testAttribute(Qt::WA_InputMethodEnabled));

  host.setFocus(control::kButton1);
  QInputMethodEvent preedit("か", {});  // composing: nothing typed yet
  QApplication::sendEvent(control("Button1"), &preedit);
  EXPECT_TRUE(inbox.keys.empty());
  const auto* shown = host.mainWindow().findChild<QLabel*>("InputMethodPreedit");
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->text(), "か");
  QInputMethodEvent commit;
  commit.setCommitString("がア");
  QApplication::sendEvent(control("Button1"), &commit);
  EXPECT_EQ(inbox.keys, "\xB6\xDE\xB1");
  EXPECT_FALSE(shown->isVisible());
}

// Where the answer appears: the display's first line, after its two blanks, in its font.
QRect answerPlace(QWidget& window, QWidget& display) {
  const QFontMetrics metrics(display.font());
  const QPoint at = display.mapTo(&window, display.contentsRect().topLeft());
  return QRect(at + QPoint(metrics.horizontalAdvance("  "), 0), QSize(1, metrics.height()));
}

// The input method is told its cursor is where the answer appears, and its unfinished text is
// drawn there, whichever widget has the focus and at every font size of the display; this test
// runs again under QT_SCALE_FACTOR 1.5 and 2.
TEST_F(KeyRoutingTest, TheInputMethodsCursorAndTextAreAtTheDisplaysAnswerLine) {
  QWidget& window = host.mainWindow();
  QWidget* display = control("Text10");
  const QRect displayArea(display->mapTo(&window, QPoint(0, 0)), display->size());
  const auto* shown = window.findChild<QLabel*>("InputMethodPreedit");
  ASSERT_NE(shown, nullptr);
  for (int points : {34, 120, 12}) {
    host.setBigTextFontSize(points);
    for (const control::Id focus : {control::kButton1, control::kMainForm, control::kCheck1}) {
      SCOPED_TRACE(std::string(control::nameOf(focus)) + " at " + std::to_string(points) + " pt");
      host.setFocus(focus);
      QWidget* w = QApplication::focusWidget();
      ASSERT_NE(w, nullptr);
      // What the input method reads: the focus object's answer, in its own coordinates.
      const QRect reported = QInputMethod::queryFocusObject(Qt::ImCursorRectangle, {}).toRect();
      const QRect inWindow(w->mapTo(&window, reported.topLeft()), reported.size());
      EXPECT_EQ(inWindow, answerPlace(window, *display));
      EXPECT_TRUE(displayArea.contains(inWindow.topLeft()));
      // And in the window system's coordinates, as the candidate list is placed.
      QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
      const QRectF global = QGuiApplication::inputMethod()->cursorRectangle();
      EXPECT_EQ(global.topLeft().toPoint(), w->mapTo(&window, reported.topLeft()));

      QInputMethodEvent preedit("か", {});
      QApplication::sendEvent(w, &preedit);
      EXPECT_TRUE(shown->isVisible());
      EXPECT_EQ(shown->font().pointSize(), points);
      EXPECT_EQ(shown->pos(), inWindow.topLeft());
      EXPECT_TRUE(displayArea.contains(shown->geometry())) << shown->geometry().width();
      QInputMethodEvent end;
      QApplication::sendEvent(w, &end);
      EXPECT_FALSE(shown->isVisible());
    }
  }
  // A composition longer than the display's width is drawn from its left edge.
  host.setBigTextFontSize(34);
  host.setFocus(control::kButton1);
  QInputMethodEvent longOne(QString("か").repeated(40), {});
  QApplication::sendEvent(control("Button1"), &longOne);
  EXPECT_EQ(shown->x(), displayArea.left());
  QInputMethodEvent end;
  QApplication::sendEvent(control("Button1"), &end);
}

// A commit with a kanji is refused whole: nothing is typed, one beep, and a note under the
// display names the character; the next commit that is sent takes the note away.
TEST_F(KeyRoutingTest, AKanjiCommitIsRefusedWithOneBeepAndANote) {
  struct Beeps final : morse::SoundService {
    int count = 0;
    void setRunSound(const morse::RunSound&) override {}
    void openSound() override {}
    void closeSound() override {}
    void setVoiceAccent(int, int, int, int, int) override {}
    void setVoiceNote(int, int, int, int) override {}
    void setVoiceRest(int, morse::ExactSeconds) override {}
    void startSound() override {}
    morse::NotesLeft notesLeft(int) override { return {}; }
    void stopSound() override {}
    bool beep() override { return ++count; }
  } beeps;
  host.soundBeepsOn(beeps);
  host.setFocus(control::kButton1);
  QInputMethodEvent kanji;
  kanji.setCommitString("感じ");
  QApplication::sendEvent(control("Button1"), &kanji);
  host.pumpEvents();
  EXPECT_EQ(inbox.keys, "");
  EXPECT_EQ(beeps.count, 1);
  const auto* note = host.mainWindow().findChild<QLabel*>("InputMethodNote");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isVisible());
  EXPECT_TRUE(note->text().contains("「感」")) << note->text().toStdString();
  QWidget* display = control("Text10");
  EXPECT_EQ(note->y(), display->mapTo(&host.mainWindow(), QPoint(0, display->height())).y() + 2);

  QInputMethodEvent kana;
  kana.setCommitString("かんじ");
  QApplication::sendEvent(control("Button1"), &kana);
  EXPECT_EQ(inbox.keys, text::sjis("ｶﾝｼﾞ"));
  EXPECT_EQ(beeps.count, 1);
  EXPECT_FALSE(note->isVisible());
}

TEST_F(KeyRoutingTest, CommitsIntoAnEditBoxStayThere) {
  auto* edit = qobject_cast<QLineEdit*>(control("Edit1"));
  host.setFocus(control::kEdit1);
  QInputMethodEvent commit;
  commit.setCommitString("１２０");
  QApplication::sendEvent(edit, &commit);
  EXPECT_EQ(edit->text(), "１２０");
  EXPECT_TRUE(inbox.keys.empty());
}

// The desktop's shortcuts choose their menu items wherever the focus is in the window, and
// are never keys of the practice.
TEST_F(KeyRoutingTest, DesktopShortcutsChooseTheirItemsAndAreNoKeys) {
  struct Case { Qt::Key key; Qt::KeyboardModifiers modifiers; const char* handler; };
  const Case cases[] = {{Qt::Key_F1, Qt::NoModifier, "HLP_ON"},
                        {Qt::Key_O, Qt::ControlModifier, "OP_ON"},
                        {Qt::Key_P, Qt::ControlModifier, "PRN_ON"},
                        {Qt::Key_Q, Qt::ControlModifier, "BUTTON2_ON"}};
  for (const control::Id focus : {control::kButton1, control::kMainForm, control::kEdit1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(control::nameOf(focus)) + " " + c.handler);
      host.setFocus(focus);
      inbox.commands.clear();
      QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
      host.pumpEvents();
      EXPECT_EQ(inbox.commands, std::vector<std::string>{c.handler});
      EXPECT_TRUE(inbox.keys.empty());
    }
  }
  // Another Ctrl combination chooses nothing and is no key either.
  host.setFocus(control::kButton1);
  inbox.commands.clear();
  QTest::keyClick(control("Button1"), Qt::Key_W, Qt::ControlModifier);
  EXPECT_TRUE(inbox.commands.empty());
  EXPECT_TRUE(inbox.keys.empty());
}

TEST_F(KeyRoutingTest, KeysOfOtherWindowsAndOfTheMenuBarAreNotQueued) {
  host.openHelpWindow({"line"});
  ASSERT_NE(host.helpWindow(), nullptr);
  type(host.helpWindow(), Qt::Key_A, "a");
  EXPECT_TRUE(inbox.keys.empty());

  // Alt alone hands the keys to the menu bar, to walk it.
  host.activateMainWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&host.mainWindow()));
  host.setFocus(control::kButton1);
  QTest::keyClick(control("Button1"), Qt::Key_Alt, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), host.mainWindow().menuBar());
  type(host.mainWindow().menuBar(), Qt::Key_Right, "");
  EXPECT_TRUE(inbox.keys.empty());
  type(host.mainWindow().menuBar(), Qt::Key_Escape, "\x1b");
}

}  // namespace
}  // namespace tambril::qt::testing
