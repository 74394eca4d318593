// Kana in the copy box from an input method and from romaji signs: small kana full size, a kanji
// commit refused, and the JIS keyboard's places of ﾞ ﾟ ｢ taken by the romaji composer.
#include <QDialog>
#include <QInputMethodEvent>
#include <QPlainTextEdit>

#include "qt_test_support.h"
#include "text/sjis.h"

namespace tambril::qt::testing {
namespace {

using KanaCopyTest = HostTest;

void commit(QWidget* edit, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(edit, &event);
}

TEST_F(KanaCopyTest, InputMethodCommitsGoInAsTheKanaTheCodeSends) {
  QString afterKanji;
  whenDialogOpens<QDialog>([&](QDialog* dialog) {
    auto* edit = dialog->findChild<QPlainTextEdit*>("CopyText");
    ASSERT_NE(edit, nullptr);
    commit(edit, "さいしょは");
    commit(edit, "感じ");  // refused whole
    afterKanji = edit->toPlainText();
    commit(edit, "ゆっくりヰ");
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
  });
  EXPECT_EQ(host.askCopy({.title = "t", .prompt = "p", .romaji = false, .typed = {}, .mostCharacters = 1000}), text::sjis("ｻｲｼﾖﾊﾕﾂｸﾘｨ"));
  EXPECT_EQ(afterKanji, "ｻｲｼﾖﾊ");
}

TEST_F(KanaCopyTest, RomajiSignsAndTheApostropheAreTakenByTheComposer) {
  QString shown;
  whenDialogOpens<QDialog>([&](QDialog* dialog) {
    auto* edit = dialog->findChild<QPlainTextEdit*>("CopyText");
    QTest::keyClicks(edit, "ka@ha[{ho]kon'ya");
    shown = edit->toPlainText();
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
  });
  EXPECT_EQ(host.askCopy({.title = "t", .prompt = "p", .romaji = true, .typed = {}, .mostCharacters = 1000}), text::sjis("ｶﾞﾊﾟ｢ﾎ｣ｺﾝﾔ"));
  EXPECT_EQ(shown, "ｶﾞﾊﾟ｢ﾎ｣ｺﾝﾔ");
}

}  // namespace
}  // namespace tambril::qt::testing
