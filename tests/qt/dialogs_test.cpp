// The modal dialogs: message box buttons and answers, the input dialog, the Open dialog and the
// font dialog; and a close of the main window while one is open.

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "platform/qt/dialogs.h"
#include "qt_test_support.h"
#include "text/sjis.h"

namespace tambril::qt::testing {
namespace {

// Each dialog is opened by a host call that returns only after the dialog has closed, so a test
// first arms a handler with whenDialogOpens and then makes the call. The handler runs while the
// dialog is up, copies what is shown into the test's locals and clicks, types, accepts or rejects.
// The call's answer and the copies are checked afterwards. A cancel reads as kAnswerCancel from a
// message box, as the string "\x1b" from the input and Open dialogs, and as an empty optional from
// the font dialog.
struct BoxCase {
  ButtonSet set;
  std::vector<std::pair<QString, int>> buttons;  // caption as shown, answer when clicked
};

using DialogsTest = HostTest;

TEST_F(DialogsTest, MessageBoxesShowEveryButtonSetAndAnswerWithTheButtonClicked) {
  const BoxCase cases[] = {
      {ButtonSet::Ok, {{"OK", kAnswerOk}}},
      {ButtonSet::OkCancel, {{"OK", kAnswerOk}, {"キャンセル", kAnswerCancel}}},
      {ButtonSet::AbortRetryIgnore, {{"中止", kAnswerAbort}, {"再試行", kAnswerRetry}, {"無視", kAnswerIgnore}}},
      {ButtonSet::YesNoCancel, {{"はい", kAnswerYes}, {"いいえ", kAnswerNo}, {"キャンセル", kAnswerCancel}}},
      {ButtonSet::YesNo, {{"はい", kAnswerYes}, {"いいえ", kAnswerNo}}},
      {ButtonSet::RetryCancel, {{"再試行", kAnswerRetry}, {"キャンセル", kAnswerCancel}}},
  };
  for (const BoxCase& c : cases) {
    // A click ends the box, so each button needs a box of its own: the six sets open 1 + 2 + 3 + 3
    // + 2 + 2 = 13 boxes.
    for (const auto& [caption, answer] : c.buttons) {
      QStringList shown;
      QString title, text;
      // The init capture makes a plain copy of the structured binding, which lambdas could not
      // capture directly before C++20.
      whenDialogOpens<QMessageBox>([&, caption = caption](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        QAbstractButton* target = nullptr;
        for (QAbstractButton* b : box->buttons()) {
          QString plain = b->text();
          // "はい(&Y)" becomes "はい" and "&OK" becomes "OK", so the table can hold bare captions.
          plain.remove(QRegularExpression("\\(&.\\)|&"));  // the access key of the translation
          shown << plain;
          if (plain == caption) target = b;
        }
        // When the caption is missing the box is still closed, so that messageBox returns and the
        // checks below can report which buttons were shown.
        if (target) target->click();
        else box->reject();
      });
      // Each carriage return has to arrive as one newline: the two here give the empty line
      // expected in the text below.
      const int got = host.messageBox(text::sjis("情報"), text::sjis("一行目\r\r二行目"), c.set, BoxIcon::None);
      SCOPED_TRACE(caption.toStdString());
      EXPECT_EQ(got, answer);
      // The equal count together with the search for each caption means no button is missing or
      // extra; the order of the buttons is left open.
      EXPECT_EQ(shown.size(), qsizetype(c.buttons.size()));
      for (const auto& [expected, unused] : c.buttons) EXPECT_TRUE(shown.contains(expected)) << shown.join(",").toStdString();
      EXPECT_EQ(title, "情報");
      EXPECT_EQ(text, "一行目\n\n二行目");
    }
  }
}

TEST_F(DialogsTest, MessageBoxIconsAndTheDefaultButton) {
  const std::pair<BoxIcon, QMessageBox::Icon> icons[] = {{BoxIcon::None, QMessageBox::NoIcon},
                                                         {BoxIcon::Stop, QMessageBox::Critical},
                                                         {BoxIcon::Question, QMessageBox::Question},
                                                         {BoxIcon::Exclamation, QMessageBox::Warning},
                                                         {BoxIcon::Information, QMessageBox::Information}};
  for (const auto& [icon, expected] : icons) {
    QMessageBox::Icon shown = QMessageBox::NoIcon;
    whenDialogOpens<QMessageBox>([&](QMessageBox* box) {
      shown = box->icon();
      // The handler clicks whatever the default is, so the kAnswerYes expected below also shows
      // that Yes is the default button of YesNoCancel under each icon.
      box->defaultButton()->click();
    });
    EXPECT_EQ(host.messageBox("t", "x", ButtonSet::YesNoCancel, icon), kAnswerYes);
    EXPECT_EQ(shown, expected);
  }
}

// The window manager cuts a caption short when the box is narrower: "save data" showed as "s...".
TEST_F(DialogsTest, MessageBoxesAreWideEnoughForTheirWholeCaption) {
  // The caption is measured in the bold application font, and the box must exceed that by 4 * 24 =
  // 96 pixels.
  QFont bold = QApplication::font();
  bold.setBold(true);
  for (const char* caption : {"save data", " TAMBRIL for Windows JAPANESE Version", "information"}) {
    SCOPED_TRACE(caption);
    int width = 0;
    whenDialogOpens<QMessageBox>([&](QMessageBox* box) {
      // Lets pending events, such as a late layout or resize, run before the width is read.
      QTest::qWait(0);
      width = box->width();
      box->defaultButton()->click();
    });
    host.messageBox(caption, text::sjis("保存できません"), ButtonSet::Ok, BoxIcon::None);
    // The caption, and room for a title bar's icon and three buttons beside it.
    EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(caption) + 4 * 24);
  }
}

TEST_F(DialogsTest, EscapeAnswersCancelALoneOkOrNo) {
  for (auto [set, answer] : {std::pair{ButtonSet::Ok, kAnswerOk}, std::pair{ButtonSet::YesNoCancel, kAnswerCancel},
                             std::pair{ButtonSet::YesNo, kAnswerNo}}) {
    // The handler does nothing else to close the box, so the answer comes from the key alone.
    whenDialogOpens<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(host.messageBox("t", "x", set, BoxIcon::None), answer);
  }
}

// Finds the input dialog's parts.
struct InputParts {
  // The widgets belong to the dialog, so these pointers are for use while it is open; prompt is a
  // copy and is still read after the call has returned.
  QLineEdit* edit = nullptr;
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  QString prompt;
};
// The buttons are told apart by caption, the edit and the label are the first of their type, and a
// part that is not found stays null or empty.
InputParts partsOf(QDialog* dialog) {
  InputParts parts;
  parts.edit = dialog->findChild<QLineEdit*>();
  for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
    if (b->text() == "OK") parts.ok = b;
    // The input dialog writes its cancel in half-width kana, unlike the キャンセル of the message
    // boxes, and the comparison is exact.
    if (b->text() == "ｷｬﾝｾﾙ") parts.cancel = b;
  }
  if (auto* label = dialog->findChild<QLabel*>()) parts.prompt = label->text();
  return parts;
}

TEST_F(DialogsTest, InputDialogGivesTheTextTypedOrEscOnCancel) {
  QString title;
  InputParts seen;
  whenDialogOpens<QDialog>([&](QDialog* dialog) {
    title = dialog->windowTitle();
    seen = partsOf(dialog);
    ASSERT_TRUE(seen.edit && seen.ok && seen.cancel);
    EXPECT_EQ(seen.edit->text(), "ABC");
    EXPECT_EQ(seen.edit->maxLength(), 64);
    seen.edit->setText("ｱｲｳ漢字");
    seen.ok->click();
  });
  // The answer is in Shift-JIS bytes: three half-width kana of one byte and two kanji of two make
  // 7 bytes.
  EXPECT_EQ(host.inputDialog(text::sjis("強化練習"), text::sjis("文字を入力"), "ABC"), text::sjis("ｱｲｳ漢字"));
  EXPECT_EQ(title, "強化練習");
  EXPECT_EQ(seen.prompt, "文字を入力");

  whenDialogOpens<QDialog>([](QDialog* dialog) { partsOf(dialog).cancel->click(); });
  // A cancel gives the escape character whatever the box held, here the starting "x".
  EXPECT_EQ(host.inputDialog("t", "p", "x"), "\x1b");

  // Return takes the text as OK does; an empty text is a text, not a cancel.
  whenDialogOpens<QDialog>([](QDialog* dialog) {
    partsOf(dialog).edit->clear();
    QTest::keyClick(partsOf(dialog).edit, Qt::Key_Return);
  });
  EXPECT_EQ(host.inputDialog("t", "p", "x"), "");
}

TEST_F(DialogsTest, APromptLineIsNotWrapped) {
  int lines = 0;
  whenDialogOpens<QDialog>([&](QDialog* dialog) {
    auto* label = dialog->findChild<QLabel*>();
    ASSERT_TRUE(label);
    // The division drops the remainder, so padding less than a line high does not count: with a
    // spacing of 20, a height of 25 is one line and 40 is two.
    lines = label->height() / label->fontMetrics().lineSpacing();
    partsOf(dialog).cancel->click();
  });
  host.inputDialog(text::sjis("練習レベル"), text::sjis("始める練習レベル(1～7)を入力してください"), "1");
  EXPECT_EQ(lines, 1);
}

TEST(OpenDialogFilter, TheDescriptionNamesThePatternForQt) {
  // Qt takes the patterns from the parentheses. A description that already names its pattern only
  // loses the outer space; one without it gets it appended.
  EXPECT_EQ(nameFilter("text (*.DAT) ", "*.DAT"), "text (*.DAT)");
  EXPECT_EQ(nameFilter("text", "*.DAT"), "text (*.DAT)");
}

class OpenDialogTest : public HostTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Taken before the first file is made, because TearDown runs even when a failed ASSERT ends
    // SetUp early.
    previous = QDir::currentPath();
    for (const char* name : {"UPPER.DAT", "lower.dat", "other.txt"}) {
      QFile file(dir.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub.DAT"));  // a directory is no file to choose
    // openDialog is given no folder and starts in the current one. That setting belongs to the
    // whole process, so TearDown must put it back for later tests.
    QDir::setCurrent(dir.path());
  }
  // Runs before the member dir is destroyed, so the temporary folder is no longer the current one
  // when it is removed.
  void TearDown() override { QDir::setCurrent(previous); }

  QTemporaryDir dir;
  QString previous;
};

TEST_F(OpenDialogTest, ListsTheSentenceFilesOfTheCurrentDirectoryInAnyCase) {
  QStringList listed;
  QString title, filter, start;
  whenDialogOpens<QFileDialog>([&](QFileDialog* dialog) {
    title = dialog->windowTitle();
    filter = dialog->selectedNameFilter();
    start = dialog->directory().absolutePath();
    // This child exists only in Qt's own file dialog; a native one would have no model to look
    // into.
    auto* model = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QModelIndex root = model->index(dir.path());
    // The model reads the folder in the background. Three rows are the two matching files and
    // sub.DAT; other.txt is filtered out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) >= 3; }));
    for (int row = 0; row < model->rowCount(root); ++row)
      if (!model->isDir(model->index(row, 0, root))) listed << model->index(row, 0, root).data().toString();
    dialog->reject();
  });
  EXPECT_EQ(host.openDialog("Open file", "*.DAT", "text (*.DAT) ", "*.DAT"), "\x1b");
  EXPECT_EQ(title, "Open file");
  EXPECT_EQ(filter, "text (*.DAT)");
  EXPECT_EQ(start, QDir(dir.path()).absolutePath());
  // The sort is case-sensitive, which puts "UPPER.DAT" before "lower.dat" whatever order the model
  // had.
  listed.sort();
  EXPECT_EQ(listed, QStringList({"UPPER.DAT", "lower.dat"}));
}

TEST_F(OpenDialogTest, GivesThePathOfAnExistingFileOnly) {
  QString nameBox;
  whenDialogOpens<QFileDialog>([&](QFileDialog* dialog) {
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    // Read before selectFile, which replaces the text in the name box.
    nameBox = name->text();
    dialog->selectFile(dir.filePath("lower.dat"));
    // accept is protected in QFileDialog but public in QDialog; the call is virtual, so the file
    // dialog's own checks still run.
    static_cast<QDialog*>(dialog)->accept();
  });
  // The path comes back in the file system's encoding, not in Shift-JIS like the input dialog's
  // text.
  EXPECT_EQ(host.openDialog("Open file", "*.DAT", "text (*.DAT) ", "*.DAT"),
            QFile::encodeName(dir.filePath("lower.dat")).toStdString());
  EXPECT_EQ(nameBox, "*.DAT");  // the name box starts with the pattern
  EXPECT_EQ(QDir::currentPath(), dir.path());  // the dialog leaves the current directory alone
}

TEST_F(DialogsTest, FontDialogStartsFromTheSystemFontAndGivesTheChoice) {
  QString startFamily;
  whenDialogOpens<QFontDialog>([&](QFontDialog* dialog) {
    // Read before setCurrentFont replaces the starting font.
    startFamily = dialog->currentFont().family();
    QFont chosen("DejaVu Serif", 20);
    // Neither setBold nor setItalic is called, so the bold and italic expected below have to come
    // from the style name.
    chosen.setStyleName("Bold Italic");  // as picked from the style list (its names stay untranslated)
    chosen.setUnderline(true);
    dialog->setCurrentFont(chosen);
    dialog->accept();
  });
  const std::optional<FontChoice> choice = host.fontDialog();
  EXPECT_EQ(startFamily, QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->face, "DejaVu Serif");
  EXPECT_EQ(choice->pointSize, 20);
  EXPECT_TRUE(choice->bold);
  EXPECT_TRUE(choice->italic);
  EXPECT_TRUE(choice->underline);
  EXPECT_FALSE(choice->strikeout);

  whenDialogOpens<QFontDialog>([](QFontDialog* dialog) { dialog->reject(); });
  EXPECT_FALSE(host.fontDialog());
}

// The close box of the main window ends a modal dialog at once; later ones do not open.
TEST_F(DialogsTest, ClosingTheMainWindowEndsAnOpenDialog) {
  showWindow();
  // The box itself is not answered, so messageBox can return only because the main window's close
  // ended it.
  whenDialogOpens<QMessageBox>([&](QMessageBox*) { host.mainWindow().close(); });
  host.messageBox("t", "x", ButtonSet::YesNo, BoxIcon::Question);
  EXPECT_EQ(inbox.closings, 1);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // No handler is armed from here on: the calls must give their cancel answers at once, without a
  // dialog waiting for somebody.
  EXPECT_EQ(host.inputDialog("t", "p", "x"), "\x1b");
  EXPECT_EQ(host.openDialog("Open file", "*.DAT", "text (*.DAT) ", "*.DAT"), "\x1b");
  EXPECT_FALSE(host.fontDialog());
}

TEST_F(DialogsTest, ClosingTheMainWindowEndsTheInputDialog) {
  showWindow();
  // The input dialog is a plain QDialog rather than a message box, and the same close must end it
  // with the answer of a cancel.
  whenDialogOpens<QDialog>([&](QDialog*) { host.mainWindow().close(); });
  EXPECT_EQ(host.inputDialog("t", "p", "x"), "\x1b");
  EXPECT_EQ(inbox.closings, 1);
}

}  // namespace
}  // namespace tambril::qt::testing
