// The settings dialog and its file: the choices kept in $XDG_CONFIG_HOME/tambril/, a damaged
// or unwritable file told in a box with the defaults taken and nothing else lost, and the
// dialog worked from the keyboard.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include "platform/qt/preferences_dialog.h"
#include "platform/qt/preferences_menu.h"
#include "platform/qt/preferences_store.h"
#include "qt_test_support.h"
#include "formats/window_layout.h"

namespace tambril::qt::testing {
namespace {

Preferences savingOnClose(bool on) {
  Preferences p;
  p.saveParametersOnClose = on;
  return p;
}

QByteArray contentOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class PreferencesStoreTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString path = dir.filePath("tambril/tambril.conf");
};

TEST_F(PreferencesStoreTest, TheFileIsUnderTheConfigHome) {
  const QByteArray old = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
  EXPECT_EQ(PreferencesStore::defaultPath(), dir.path() + "/tambril/tambril.conf");
  qputenv("XDG_CONFIG_HOME", old);
}

TEST_F(PreferencesStoreTest, AMissingFileGivesTheDefaultsAndASavedChoiceComesBack) {
  PreferencesStore store(path);
  const PreferencesStore::Loaded first = store.load();
  EXPECT_EQ(first.preferences, Preferences{});
  EXPECT_FALSE(first.preferences.saveParametersOnClose);
  EXPECT_TRUE(first.problem.isEmpty());

  EXPECT_EQ(store.save(savingOnClose(true)), QString());
  EXPECT_TRUE(contentOf(path).contains("saveParametersOnClose=true"));
  const PreferencesStore::Loaded again = PreferencesStore(path).load();
  EXPECT_TRUE(again.preferences.saveParametersOnClose);
  EXPECT_TRUE(again.problem.isEmpty());
}

TEST_F(PreferencesStoreTest, SavingKeepsWhatTheFileHoldsBeyondOurChoices) {
  QDir().mkpath(dir.filePath("tambril"));
  writeFile(path, "[General]\nsaveParametersOnClose=false\nfromALaterVersion=42\n");
  PreferencesStore store(path);
  EXPECT_TRUE(store.load().problem.isEmpty());
  EXPECT_EQ(store.save(savingOnClose(true)), QString());
  EXPECT_TRUE(contentOf(path).contains("fromALaterVersion=42"));
  EXPECT_TRUE(contentOf(path).contains("saveParametersOnClose=true"));
}

TEST_F(PreferencesStoreTest, ADamagedFileGivesTheDefaultsAndIsKeptBesideOnSave) {
  struct Case { const char* what; QByteArray bytes; };
  const Case cases[] = {{"not a settings file", QByteArray("\x00\xff[[[\n=\n\xc3", 10)},
                        {"a value that is no choice", "[General]\nsaveParametersOnClose=maybe\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir().mkpath(dir.filePath("tambril"));
    writeFile(path, c.bytes);
    PreferencesStore store(path);
    const PreferencesStore::Loaded loaded = store.load();
    EXPECT_EQ(loaded.preferences, Preferences{});
    EXPECT_TRUE(loaded.problem.contains(path));
    EXPECT_TRUE(loaded.problem.contains("壊れています"));
    EXPECT_EQ(contentOf(path), c.bytes);  // reading changed nothing

    EXPECT_EQ(store.save(savingOnClose(true)), QString());
    EXPECT_EQ(contentOf(store.damagedCopyPath()), c.bytes);
    const PreferencesStore::Loaded again = PreferencesStore(path).load();
    EXPECT_TRUE(again.problem.isEmpty());
    EXPECT_TRUE(again.preferences.saveParametersOnClose);
  }
}

TEST_F(PreferencesStoreTest, AnUnreadableOrUnwritablePlaceIsTold) {
  QDir().mkpath(path);  // a folder where the file should be
  const PreferencesStore::Loaded loaded = PreferencesStore(path).load();
  EXPECT_EQ(loaded.preferences, Preferences{});
  EXPECT_TRUE(loaded.problem.contains("読めません"));

  writeFile(dir.filePath("plain"), "x");  // a file where a folder should be
  const QString below = dir.filePath("plain/tambril.conf");
  const QString problem = PreferencesStore(below).save(savingOnClose(true));
  EXPECT_TRUE(problem.contains("保存できませんでした"));
  EXPECT_TRUE(problem.contains(below));
  EXPECT_EQ(contentOf(dir.filePath("plain")), "x");
}

class PreferencesMenuTest : public HostTest {
 protected:
  QAction& item() { return *host.mainWindow().menuEntry(layout::kSettingsItem); }
  QTemporaryDir dir;
  QString path = dir.filePath("tambril.conf");
};

TEST_F(PreferencesMenuTest, TheDialogIsWorkedByKeysAndItsChoiceKeptAndSaved) {
  PreferencesMenu menu(host.mainWindow(), item(), PreferencesStore(path));
  EXPECT_FALSE(menu.current().saveParametersOnClose);
  bool sawDialog = false;
  whenDialogOpens<PreferencesDialog>([&](PreferencesDialog* dialog) {
    sawDialog = true;
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_EQ(dialog->windowTitle(), "設定");
    auto* box = dialog->findChild<QCheckBox*>("saveParametersOnClose");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    QTest::keyClick(dialog, Qt::Key_S, Qt::AltModifier);  // its access key, pressed as a click
    EXPECT_TRUE(QTest::qWaitFor([box] { return box->isChecked(); }));
    QTest::keyClick(dialog, Qt::Key_Return);  // OK
  });
  item().trigger();
  EXPECT_TRUE(sawDialog);
  EXPECT_TRUE(inbox.commands.empty());  // the core does not see the item
  EXPECT_TRUE(menu.current().saveParametersOnClose);
  EXPECT_TRUE(PreferencesStore(path).load().preferences.saveParametersOnClose);
}

TEST_F(PreferencesMenuTest, CancelKeepsTheChoiceAsItWas) {
  PreferencesMenu menu(host.mainWindow(), item(), PreferencesStore(path));
  whenDialogOpens<PreferencesDialog>([](PreferencesDialog* dialog) {
    dialog->findChild<QCheckBox*>("saveParametersOnClose")->setChecked(true);
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  item().trigger();
  EXPECT_FALSE(menu.current().saveParametersOnClose);
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PreferencesMenuTest, ADamagedFileIsToldOnceTheWindowRuns) {
  writeFile(path, "[General]\nsaveParametersOnClose=maybe\n");
  QString told;
  whenDialogOpens<QMessageBox>([&](QMessageBox* box) {
    told = box->text();
    box->accept();
  });
  PreferencesMenu menu(host.mainWindow(), item(), PreferencesStore(path));
  EXPECT_FALSE(menu.current().saveParametersOnClose);
  EXPECT_TRUE(told.isEmpty());  // not before the events run
  ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }));
  EXPECT_TRUE(told.contains(path));
}

TEST_F(PreferencesMenuTest, AChoiceTheFileCannotTakeIsToldAndStillKept) {
  writeFile(dir.filePath("plain"), "x");
  PreferencesMenu menu(host.mainWindow(), item(), PreferencesStore(dir.filePath("plain/tambril.conf")));
  QString told;
  whenDialogOpens<PreferencesDialog>([&](PreferencesDialog* dialog) {
    dialog->findChild<QCheckBox*>("saveParametersOnClose")->setChecked(true);
    whenDialogOpens<QMessageBox>([&](QMessageBox* box) {
      told = box->text();
      box->accept();
    });
    dialog->accept();
  });
  item().trigger();
  EXPECT_TRUE(told.contains("保存できませんでした"));
  EXPECT_TRUE(menu.current().saveParametersOnClose);
}

}  // namespace
}  // namespace tambril::qt::testing
