// The copy check's dialogs: the copy typed, turned into the bytes the trainer compares, and the
// aligned result with a colour and a mark per character.
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTextBrowser>

#include "platform/qt/copy_check_dialog.h"
#include "qt_test_support.h"
#include "text/sjis.h"

namespace tambril::qt::testing {
namespace {

using CopyDialogTest = HostTest;

QPushButton* button(QDialog* dialog, const QString& caption) {
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->text() == caption) return b;
  return nullptr;
}

TEST_F(CopyDialogTest, TheCopyIsTypedOnManyLinesAndGivenAsHalfWidthBytes) {
  QString title;
  whenDialogOpens<QDialog>([&](QDialog* dialog) {
    title = dialog->windowTitle();
    auto* edit = dialog->findChild<QPlainTextEdit*>("CopyText");
    ASSERT_NE(edit, nullptr);
    edit->setPlainText("cq ＤＥ\nかきｸケ");
    button(dialog, "OK")->click();
  });
  EXPECT_EQ(host.askCopy({text::sjis("受信後に照合"), text::sjis("受信した文字"), false, {}, 100}), "cq DE\n\xB6\xB7\xB8\xB9");
  EXPECT_EQ(title, "受信後に照合");

  whenDialogOpens<QDialog>([](QDialog* dialog) { button(dialog, "ｷｬﾝｾﾙ")->click(); });
  EXPECT_EQ(host.askCopy({"t", "p", false, {}, 100}), std::nullopt);

  // Return is a new line in the box; Ctrl+Return takes the copy.
  whenDialogOpens<QDialog>([](QDialog* dialog) {
    auto* edit = dialog->findChild<QPlainTextEdit*>("CopyText");
    QTest::keyClicks(edit, "AB");
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, "C");
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
  });
  EXPECT_EQ(host.askCopy({"t", "p", false, {}, 100}), "AB\nC");
}

TEST_F(CopyDialogTest, RomajiBuildsKanaInTheBoxAsItIsTyped) {
  struct Seen {
    QString afterK, afterKa, afterBackspace;
  } seen;
  whenDialogOpens<QDialog>([&](QDialog* dialog) {
    auto* edit = dialog->findChild<QPlainTextEdit*>("CopyText");
    QTest::keyClick(edit, Qt::Key_K);
    seen.afterK = edit->toPlainText();  // pending, as typed
    QTest::keyClick(edit, Qt::Key_A);
    seen.afterKa = edit->toPlainText();
    QTest::keyClicks(edit, "ky");
    QTest::keyClick(edit, Qt::Key_Backspace);  // takes back the y only
    seen.afterBackspace = edit->toPlainText();
    QTest::keyClicks(edit, "itte wi 5");
    QTest::keyClick(edit, Qt::Key_N);  // a lone n before Ctrl+Return
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
  });
  EXPECT_EQ(host.askCopy({"t", "p", true, {}, 100}), text::sjis("ｶｷﾂﾃ ｨ 5ﾝ"));
  EXPECT_EQ(seen.afterK, "k");
  EXPECT_EQ(seen.afterKa, "ｶ");
  EXPECT_EQ(seen.afterBackspace, "ｶk");
}

TEST_F(CopyDialogTest, TheBoxOpensWithTheCopyTypedAlongAndEscAsksBeforeThrowingItAway) {
  struct Case {
    const char* what;
    const char* typed;                // along, during the run
    QMessageBox::StandardButton answer;  // to the question, if one comes
    bool asked;
    std::optional<std::string> copy;
  };
  const Case cases[] = {
      {"kept", "KM K", QMessageBox::No, true, "KM KM"},
      {"thrown away", "KM K", QMessageBox::Yes, true, std::nullopt},
      {"nothing typed", "", QMessageBox::No, false, std::nullopt},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    QString start;
    bool asked = false;
    // Answers the question if one comes; it lives only as long as this case.
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        asked = true;
        box->button(k.answer)->click();
      }
    });
    answer.start();
    whenDialogOpens<QDialog>([&](QDialog* dialog) {
      auto* edit = dialog->findChild<QPlainTextEdit*>("CopyText");
      start = edit->toPlainText();
      // Esc, as an input method's user presses it once more to cancel a conversion.
      QTest::keyClick(edit, Qt::Key_Escape);
      if (dialog->isVisible()) {
        QTest::keyClicks(edit, "M");
        QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
      }
    });
    EXPECT_EQ(host.askCopy({"t", "p", false, k.typed, 100}), k.copy);
    EXPECT_EQ(start, k.typed);
    EXPECT_EQ(asked, k.asked);
  }
}

TEST_F(CopyDialogTest, APasteLongerThanTheBoxTakesIsCutWithANote) {
  QString note;
  qsizetype kept = 0;
  whenDialogOpens<QDialog>([&](QDialog* dialog) {
    auto* edit = dialog->findChild<QPlainTextEdit*>("CopyText");
    QApplication::clipboard()->setText(QString(5'000'000, QChar('X')));
    edit->paste();
    kept = edit->toPlainText().size();
    note = dialog->findChild<QLabel*>("CopyNote")->text();
    QTest::keyClicks(edit, "Y");  // no room left
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
  });
  const std::optional<std::string> copy = host.askCopy({"t", "p", false, "KM", 120});
  EXPECT_EQ(kept, 120);
  EXPECT_TRUE(note.contains("120 文字まで")) << note.toStdString();
  EXPECT_EQ(copy, "KM" + std::string(118, 'X'));
}

TEST_F(CopyDialogTest, TheCopyLineShowsAlongTheLowerEdgeOfTheDisplay) {
  host.showCopyLine(std::string("KM K"));
  QWidget* display = host.mainWindow().control("Text10");
  auto* line = display->findChild<QLabel*>("CopyLine");
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->isVisibleTo(display));
  EXPECT_EQ(line->text(), "写し: KM K");
  EXPECT_EQ(line->geometry().bottom(), display->rect().bottom());
  EXPECT_EQ(line->width(), display->width());
  host.showCopyLine(std::nullopt);
  EXPECT_FALSE(line->isVisibleTo(display));
}

TEST(CopyBytes, KanaBecomeHalfWidthAndOtherCharactersKeepTheirShiftJis) {
  EXPECT_EQ(copyBytes("がパヰ"), "\xB6\xDE\xCA\xDF\xA8");
  EXPECT_EQ(copyBytes("ｱ漢１"), "\xB1" + text::sjis("漢") + "1");
  EXPECT_EQ(copyBytes(QString::fromUtf8("A😀")), "A?");
}

TEST_F(CopyDialogTest, TheResultMarksEachCharacterBesidesItsColour) {
  const text::CopyCheck check = text::alignCopy("KMRSU AK", text::sjis("KXSU AKE"));
  const QString html = copyCheckHtml(check);
  for (const char* mark : {"✓", "✗", "＿", "＋"}) EXPECT_TRUE(html.contains(mark)) << mark;
  EXPECT_TRUE(html.contains("正解率 <b>63%</b>"));  // 5 right of 8 judged: one wrong, one missed, one extra
  EXPECT_EQ(html.count("✓"), 1 + check.right);     // the legend and each right character

  // A long text wraps between groups: ten groups of five make two rows of five groups.
  const std::string groups = "KMRSU KMRSU KMRSU KMRSU KMRSU KMRSU KMRSU KMRSU KMRSU KMRSU";
  const QString wrapped = copyCheckHtml(text::alignCopy(groups, groups));
  EXPECT_EQ(wrapped.count("<table"), 2);
  EXPECT_FALSE(wrapped.contains("<td>送信</td><td></td>"));

  // A huge paste is counted whole but drawn only in part.
  const QString pasted = copyCheckHtml(text::alignCopy("KM", "KM" + std::string(100'000, 'X')));
  EXPECT_TRUE(pasted.contains("余分 100000"));
  EXPECT_TRUE(pasted.contains("（以下 98002 か所は省略）"));
  EXPECT_LT(pasted.count("＋"), 2100);

  QString shown;
  whenDialogOpens<QDialog>([&](QDialog* dialog) {
    auto* view = dialog->findChild<QTextBrowser*>("CopyCheckResult");
    ASSERT_NE(view, nullptr);
    shown = view->toPlainText();
    button(dialog, "OK")->click();
  });
  host.showCopyCheck(text::sjis("照合結果"), check);
  EXPECT_TRUE(shown.contains("正解率 63%")) << shown.toStdString();
}

}  // namespace
}  // namespace tambril::qt::testing
