// The settings dialog and its file: the choices kept in $XDG_CONFIG_HOME/tambril/, a damaged
// or unwritable file told in a box with the defaults taken and nothing else lost, and the
// dialog worked from the keyboard.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QScreen>
#include <QLabel>
#include <QTabWidget>
#include <QSet>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <map>

#include "platform/qt/preferences_dialog.h"
#include "platform/qt/preferences_fields.h"
#include "platform/qt/preferences_menu.h"
#include "platform/qt/preferences_store.h"
#include "platform/qt/statistics_window.h"
#include "morse/language.h"
#include "qt_test_support.h"
#include "formats/window_layout.h"

namespace tambril::qt::testing {
namespace {

// Follows a Preferences value through its holders: PreferencesStore reads and writes the file,
// PreferencesDialog turns the value into controls and back through chosen(), and PreferencesMenu
// joins the two behind the menu item. The keys of preferenceFields() name both the file's entries
// and the dialog's controls, so one table drives the checks on each side. Menu tests register
// their callback with whenDialogOpens() before they trigger the item, because the trigger returns
// only after the dialog has closed. Store and menu tests work in a temporary folder of their own.
Preferences savingOnClose(bool on) {
  Preferences p;
  p.saveParametersOnClose = on;
  return p;
}

// Every choice away from its default, each to a value the dialog can show exactly.
Preferences everyChoiceChanged() {
  // A field newly added to Preferences needs a changed value here as well; left at its default it
  // would pass the round trips even if it were never saved or shown.
  Preferences p;
  p.saveParametersOnClose = true;
  // Tempo is 1.4 times 字/分: 60 × 1.4 = 84, just as 50 typed in the dialog becomes 70 further down.
  p.effectiveTempo = 84;  // 60 字/分
  // The volume is held as an amplitude while the file keeps a loudness percentage, so 40 % has to
  // pass through the same conversion to compare equal after a round trip.
  p.tone = {.volume = morse::amplitudeForLoudness(0.4), .riseSeconds = 0.0035};
  p.band.snrDb = 6.5;
  p.band.fading = morse::BandSettings::Fading{.depthPercent = 30, .rateHz = 0.55};
  p.band.secondStation = morse::BandSettings::SecondStation{.offsetHz = -250, .tempo = 112, .levelDb = -12};
  p.band.staticCrashes = true;
  // Close to the largest 32-bit signed value, 2147483647, so a narrower or rounding control would
  // change it.
  p.band.seed = 2147483000;
  p.sound = {.rampStepWpm = 3, .rampEveryWords = 4, .randomTone = morse::SoundOptions::RandomTone::PerRun,
             .toneLowHz = 450, .toneHighHz = 850, .extraWordUnits = 5};
  p.rememberSession = p.escapeStopsRun = p.copyCheck = p.typeAlong = p.hideTextWhilePlaying = p.keepTextAfterRun =
      p.romajiKana = p.speedTestRates = p.speedInWpm = p.wideSpeedRange = true;
  p.koch = {.groups = 30, .minutes = 5, .groupLength = 0, .tempo = 224, .effectiveTempo = 140, .prosigns = true};
  p.outputDevice = "alsa_output.usb-headset";
  return p;
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray contentOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs that; a failure leaves only this helper, not the calling
// test. QFile creates no folders, so the parent must exist already.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// The tambril folder is not created here. Tests that write the file themselves make it first, and
// the others show that save() creates it.
class PreferencesStoreTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  // Built from dir, so it must stay declared after it.
  QString path = dir.filePath("tambril/tambril.conf");
};

TEST_F(PreferencesStoreTest, TheFileIsUnderTheConfigHome) {
  // The environment belongs to the whole process, so the value is put back for later tests. The
  // check between is an EXPECT, so the restoring line is reached even when it fails.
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

  // An empty string means the save succeeded; otherwise it holds the message for the user.
  EXPECT_EQ(store.save(savingOnClose(true)), QString());
  EXPECT_TRUE(contentOf(path).contains("saveParametersOnClose=true"));
  // A new store, so the value can only come from the file and not from what the first one
  // remembers.
  const PreferencesStore::Loaded again = PreferencesStore(path).load();
  EXPECT_TRUE(again.preferences.saveParametersOnClose);
  EXPECT_TRUE(again.problem.isEmpty());
}

TEST_F(PreferencesStoreTest, EveryChoiceComesBackAsSaved) {
  const Preferences changed = everyChoiceChanged();
  ASSERT_EQ(PreferencesStore(path).save(changed), QString());
  const QByteArray file = contentOf(path);
  // Every choice differs from its default, so each key has to be written even if a save writes
  // changes only.
  for (const PreferenceField& field : preferenceFields()) EXPECT_TRUE(file.contains(field.key)) << field.key;
  EXPECT_TRUE(file.contains("volumePercent=40"));  // the setting as the ear hears it, not the amplitude
  const PreferencesStore::Loaded again = PreferencesStore(path).load();
  EXPECT_TRUE(again.problem.isEmpty());
  EXPECT_EQ(again.preferences, changed);
}

TEST_F(PreferencesStoreTest, AValueOutOfItsRangeTakesItsDefaultAndTheOthersAreKept) {
  struct Case { const char* key; const char* value; };
  // One bad value per case, of different kinds: a number outside its range such as 150 percent, a
  // word where a number belongs, and a word that is no boolean.
  const Case cases[] = {{"volumePercent", "150"}, {"riseMs", "1"},      {"snrDb", "loud"},
                        {"seed", "-1"},           {"effectiveCpm", "500"}, {"escapeStopsRun", "maybe"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    QDir().mkpath(dir.filePath("tambril"));
    // The switches are on so that the values under them count. The bad line is appended after
    // these and so falls into the same [General] section.
    const QByteArray kept = "[General]\nnoise=true\neffectiveSpeed=true\nfading=true\nfadingDepthPercent=20\n";
    writeFile(path, kept + c.key + "=" + c.value + "\n");
    const PreferencesStore::Loaded loaded = PreferencesStore(path).load();
    EXPECT_TRUE(loaded.problem.contains("壊れています"));
    EXPECT_TRUE(loaded.problem.contains(c.key));
    EXPECT_TRUE(loaded.problem.contains(path));
    // One expectation serves all six cases. noise=true gives 10 dB and effectiveSpeed=true gives
    // 84 both when the value's key is absent and when it is bad, and the other bad keys fall back
    // to what Preferences{} holds.
    Preferences expected;
    expected.band.snrDb = 10;  // on, at the value it is turned on with
    expected.effectiveTempo = 84;
    expected.band.fading = morse::BandSettings::Fading{.depthPercent = 20};
    EXPECT_EQ(loaded.preferences, expected);
  }
}

TEST_F(PreferencesStoreTest, SavingKeepsWhatTheFileHoldsBeyondOurChoices) {
  QDir().mkpath(dir.filePath("tambril"));
  writeFile(path, "[General]\nsaveParametersOnClose=false\nfromALaterVersion=42\n");
  PreferencesStore store(path);
  // An unknown key is not reported as damage; a report here would mean that files with additional
  // keys are treated as broken.
  EXPECT_TRUE(store.load().problem.isEmpty());
  EXPECT_EQ(store.save(savingOnClose(true)), QString());
  EXPECT_TRUE(contentOf(path).contains("fromALaterVersion=42"));
  EXPECT_TRUE(contentOf(path).contains("saveParametersOnClose=true"));
}

// Two copies open at once: each saves only what it changed, so neither drops the other's choice.
TEST_F(PreferencesStoreTest, TwoCopiesSavingInTurnKeepEachOthersChanges) {
  QDir().mkpath(dir.filePath("tambril"));
  writeFile(path, "[General]\nsaveParametersOnClose=false\ncopyCheck=false\n");
  // Both load before either saves, so each starts from copyCheck=false and
  // saveParametersOnClose=false.
  PreferencesStore first(path), second(path);
  Preferences a = first.load().preferences, b = second.load().preferences;
  a.saveParametersOnClose = true;
  EXPECT_EQ(first.save(a), QString());
  b.copyCheck = true;
  EXPECT_EQ(second.save(b), QString());
  a.romajiKana = true;  // the first copy again, after the second saved
  // a still holds copyCheck=false from its load. Writing all of a would undo the second copy's
  // choice; only romajiKana differs from what this store last saved, so only that may be written.
  EXPECT_EQ(first.save(a), QString());
  const Preferences kept = PreferencesStore(path).load().preferences;
  EXPECT_TRUE(kept.saveParametersOnClose);
  EXPECT_TRUE(kept.copyCheck);
  EXPECT_TRUE(kept.romajiKana);
}

TEST_F(PreferencesStoreTest, ADamagedFileGivesTheDefaultsAndIsKeptBesideOnSave) {
  struct Case { const char* what; QByteArray bytes; const char* said; };
  // Good lines only, but more than a settings file holds: not read at all.
  const QByteArray huge = "[General]\nsaveParametersOnClose=true\n" + QByteArray("padding=0123456789\n").repeated(4000);
  // The length is given because the literal begins with a NUL, at which a plain conversion would
  // stop and give an empty array. The huge case is 37 + 4000 × 19 = 76037 bytes, above the limit
  // of 65536.
  const Case cases[] = {{"not a settings file", QByteArray("\x00\xff[[[\n=\n\xc3", 10), "壊れています"},
                        {"a value that is no choice", "[General]\nsaveParametersOnClose=maybe\n", "壊れています"},
                        {"a line that is no key=value", "[General]\ncopyCheck=true\nno value\n", "壊れています"},
                        {"larger than 64 KiB", huge, "大きすぎます"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir().mkpath(dir.filePath("tambril"));
    writeFile(path, c.bytes);
    PreferencesStore store(path);
    const PreferencesStore::Loaded loaded = store.load();
    // In the third case the valid copyCheck=true is not taken either: a line that is no key=value
    // discredits the whole file, while a bad value costs only its own key.
    EXPECT_EQ(loaded.preferences, Preferences{});
    EXPECT_TRUE(loaded.problem.contains(path));
    EXPECT_TRUE(loaded.problem.contains(c.said)) << loaded.problem.toStdString();
    EXPECT_EQ(contentOf(path), c.bytes);  // reading changed nothing

    // Saved by the same store that loaded, since that is the one that met the damage and has to
    // set the old file aside before writing.
    EXPECT_EQ(store.save(savingOnClose(true)), QString());
    // From the second case on, the folder already holds an earlier copy, so this also shows that
    // the path names the copy of the present damage.
    EXPECT_EQ(contentOf(store.damagedCopyPath()), c.bytes);
    const PreferencesStore::Loaded again = PreferencesStore(path).load();
    EXPECT_TRUE(again.problem.isEmpty());
    EXPECT_TRUE(again.preferences.saveParametersOnClose);
  }
}

TEST_F(PreferencesStoreTest, AnUnreadableOrUnwritablePlaceIsTold) {
  // Blocking the path with the wrong kind of entry fails for every user, whereas permission bits
  // would not stop root.
  QDir().mkpath(path);  // a folder where the file should be
  const PreferencesStore::Loaded loaded = PreferencesStore(path).load();
  EXPECT_EQ(loaded.preferences, Preferences{});
  EXPECT_TRUE(loaded.problem.contains("読めません"));

  writeFile(dir.filePath("plain"), "x");  // a file where a folder should be
  const QString below = dir.filePath("plain/tambril.conf");
  const QString problem = PreferencesStore(below).save(savingOnClose(true));
  EXPECT_TRUE(problem.contains("保存できませんでした"));
  EXPECT_TRUE(problem.contains(below));
  // The failed save must leave the file that stood in its way untouched.
  EXPECT_EQ(contentOf(dir.filePath("plain")), "x");
}

// Here the file lies directly in the temporary folder, so writeFile() needs no folder made first.
// Each test builds its own PreferencesMenu, because the store's path is fixed at construction.
class PreferencesMenuTest : public HostTest {
 protected:
  QAction& item() { return *host.mainWindow().menuEntry(layout::kSettingsItem); }
  QTemporaryDir dir;
  QString path = dir.filePath("tambril.conf");
};

// Ctrl+Tab to the page that holds `control`, as a user turns the pages.
void turnToPageOf(QDialog* dialog, QWidget* control) {
  auto* pages = dialog->findChild<QTabWidget*>("PreferencePages");
  ASSERT_NE(pages, nullptr);
  // Limited to one round of the pages, so a control that is on none of them ends in the failed
  // check below and not in an endless loop. The key goes to the current page and travels up to the
  // tab widget, which handles Ctrl+Tab.
  for (int i = 0; i < pages->count() && !pages->currentWidget()->isAncestorOf(control); ++i)
    QTest::keyClick(pages->currentWidget(), Qt::Key_Tab, Qt::ControlModifier);
  ASSERT_TRUE(pages->currentWidget()->isAncestorOf(control));
}

TEST_F(PreferencesMenuTest, TheDialogIsWorkedByKeysAndItsChoiceKeptAndSaved) {
  PreferencesMenu menu(host.mainWindow(), item(), PreferencesStore(path));
  EXPECT_FALSE(menu.current().saveParametersOnClose);
  bool sawDialog = false;
  whenDialogOpens<PreferencesDialog>([&](PreferencesDialog* dialog) {
    sawDialog = true;
    // Access keys work only in the active window, so keys sent earlier would be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_EQ(dialog->windowTitle(), "設定");
    auto* box = dialog->findChild<QCheckBox*>("saveParametersOnClose");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    turnToPageOf(dialog, box);
    QTest::keyClick(dialog, Qt::Key_S, Qt::AltModifier);  // its access key, pressed as a click
    // An access key presses the box as an animated click, which toggles it a moment later. Return
    // sent without this wait could accept the dialog with the box still off.
    EXPECT_TRUE(QTest::qWaitFor([box] { return box->isChecked(); }));
    QTest::keyClick(dialog, Qt::Key_Return);  // OK
  });
  item().trigger();
  // Without this, a dialog that never opened would skip all the checks inside the callback
  // unnoticed.
  EXPECT_TRUE(sawDialog);
  EXPECT_TRUE(inbox.commands.empty());  // the core does not see the item
  EXPECT_TRUE(menu.current().saveParametersOnClose);
  // Read through a new store, which shows that accepting also wrote the file and did not only
  // change the menu's copy.
  EXPECT_TRUE(PreferencesStore(path).load().preferences.saveParametersOnClose);
}

TEST(PreferencesDialogTest, TheDialogGivesBackWhatItWasOpenedWith) {
  // The changed set catches a control that rounds or clips, and the defaults catch one that cannot
  // express a switch being off.
  for (const Preferences& given : {Preferences{}, everyChoiceChanged()}) {
    PreferencesDialog dialog(given, nullptr);
    EXPECT_EQ(dialog.chosen(), given);
  }
}

TEST(PreferencesDialogTest, TheOutputIsTheDefaultOrAServersSinkAndAChosenOneNotListedStaysOffered) {
  const std::vector<pulse::Sink> sinks = {{"alsa_output.pci", "内蔵オーディオ"}, {"tambril_chosen", ""}};
  PreferencesDialog dialog(Preferences{}, nullptr, sinks);
  auto* box = dialog.findChild<QComboBox*>("outputDevice");
  ASSERT_NE(box, nullptr);
  QStringList shown;
  for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
  // A sink is shown as its description with the name in brackets, or by its name alone when the
  // description is empty.
  EXPECT_EQ(shown, QStringList({"既定", "内蔵オーディオ (alsa_output.pci)", "tambril_chosen"}));
  EXPECT_EQ(dialog.chosen().outputDevice, "");
  // Its access key on the sound page reaches the box; the arrow keys choose.
  auto* pages = dialog.findChild<QTabWidget*>("PreferencePages");
  // An access key does not reach a control on a hidden page, so its page is brought forward first.
  for (int i = 0; i < pages->count(); ++i)
    if (pages->widget(i)->isAncestorOf(box)) pages->setCurrentIndex(i);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QTest::keyClick(&dialog, Qt::Key_D, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), box);
  QTest::keyClick(box, Qt::Key_Down);
  // One step down from 既定 is the first sink. The answer is the sink's name, not the text shown.
  EXPECT_EQ(dialog.chosen().outputDevice, "alsa_output.pci");

  Preferences gone;
  gone.outputDevice = "usb_headset";
  PreferencesDialog again(gone, nullptr, sinks);
  auto* kept = again.findChild<QComboBox*>("outputDevice");
  // A saved device that is absent stays selected with a note, so accepting the dialog while it is
  // unplugged does not reset the choice to the default.
  EXPECT_EQ(kept->currentText(), "usb_headset (見つかりません)");
  EXPECT_EQ(again.chosen().outputDevice, "usb_headset");
}

TEST(PreferencesDialogTest, EveryChoiceHasAControlWithAnAccessKeyOfItsOwnOnItsGroupsPageInTheTablesTabOrder) {
  PreferencesDialog dialog(everyChoiceChanged(), nullptr);  // every switch on: no box greyed
  auto* pages = dialog.findChild<QTabWidget*>("PreferencePages");
  ASSERT_NE(pages, nullptr);
  // Kept per group because only the visible page's keys are live: two pages may share a letter,
  // two controls on one page may not.
  std::map<std::string, QSet<QChar>> keys;  // per group: a page's access keys
  std::vector<QWidget*> controls;
  std::vector<int> pageOf;
  for (const PreferenceField& field : preferenceFields()) {
    SCOPED_TRACE(field.key);
    auto* control = dialog.findChild<QWidget*>(QLatin1String(field.key));
    ASSERT_NE(control, nullptr);
    controls.push_back(control);
    // Each group is one page, named by the group.
    QWidget* page = control;
    while (page && page->parentWidget() && pages->indexOf(page) < 0) page = page->parentWidget();
    // The climb stops at the first ancestor that is a page. If there is none it ends at the top
    // window, whose index is -1, and this fails.
    ASSERT_GE(pages->indexOf(page), 0);
    pageOf.push_back(pages->indexOf(page));
    EXPECT_EQ(pages->tabText(pages->indexOf(page)), QString::fromUtf8(field.group));
    const QString caption = QString::fromUtf8(field.caption);
    const qsizetype amp = caption.indexOf('&');
    ASSERT_GE(amp, 0);
    // Folded to upper case because Qt matches access keys without regard to case; &s and &S would
    // clash.
    const QChar key = caption.at(amp + 1).toUpper();
    EXPECT_FALSE(keys[field.group].contains(key)) << key.toLatin1();
    keys[field.group].insert(key);
    if (field.kind == PreferenceField::Kind::Number) {
      // The caption is a label whose access key reaches the box.
      bool labelled = false;
      for (QLabel* label : dialog.findChildren<QLabel*>()) labelled |= label->buddy() == control && label->text() == caption;
      EXPECT_TRUE(labelled);
    }
  }
  // On each page, Tab walks its controls in the table's order.
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  const auto fields = preferenceFields();
  for (size_t i = 0; i < controls.size(); ++i) {
    // Focus is placed by hand only on the first control of each page; the rest must be reached by
    // the Tab at the end of the loop. With pages 0, 0, 1 the second control is reached by Tab and
    // the third by turning the page. This needs the table to keep a group's fields together.
    if (i == 0 || pageOf[i] != pageOf[i - 1]) {
      pages->setCurrentIndex(pageOf[i]);
      controls[i]->setFocus();
    }
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // The focus may lie on a child inside a compound control, which counts as having reached it.
    EXPECT_TRUE(focused == controls[i] || controls[i]->isAncestorOf(focused)) << fields[i].key;
    QTest::keyClick(focused, Qt::Key_Tab);
  }
}

TEST_F(PreferencesMenuTest, AValueOfASwitchIsGreyedUntilTheSwitchIsOnAndThenChosenByKeys) {
  PreferencesMenu menu(host.mainWindow(), item(), PreferencesStore(path));
  whenDialogOpens<PreferencesDialog>([&](PreferencesDialog* dialog) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    auto* snr = dialog->findChild<QDoubleSpinBox*>("snrDb");
    auto* effective = dialog->findChild<QDoubleSpinBox*>("effectiveCpm");
    ASSERT_NE(snr, nullptr);
    ASSERT_NE(effective, nullptr);
    EXPECT_FALSE(snr->isEnabled());
    turnToPageOf(dialog, snr);
    QTest::keyClick(dialog, Qt::Key_N, Qt::AltModifier);  // 雑音 on
    // The S/N box cannot take the focus while disabled, so its access key is sent only after the
    // switch has taken effect.
    EXPECT_TRUE(QTest::qWaitFor([snr] { return snr->isEnabled(); }));
    QTest::keyClick(dialog, Qt::Key_B, Qt::AltModifier);  // to the S/N box
    EXPECT_TRUE(QTest::qWaitFor([snr] { return snr->hasFocus(); }));
    // Selects the old number so that the typed 3 replaces it and is not added to its digits.
    snr->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "3");
    turnToPageOf(dialog, effective);
    QTest::keyClick(dialog, Qt::Key_F, Qt::AltModifier);  // 実効速度 on
    EXPECT_TRUE(QTest::qWaitFor([effective] { return effective->isEnabled(); }));
    effective->setValue(50);
    // 50 字/分 is 50 × 1.4 = 70 in tempo, which the note gives as 7.0 WPM and the stored setting as
    // 70.
    EXPECT_EQ(dialog->findChild<QLabel*>("effectiveCpmNote")->text(), "約 7.0 WPM");
    QTest::keyClick(dialog, Qt::Key_Return);
  });
  item().trigger();
  EXPECT_EQ(menu.current().band.snrDb, std::optional<double>(3));
  EXPECT_EQ(menu.current().effectiveTempo, 70);
  // Compares everything, so a value that the file rounds differently from the dialog is caught.
  EXPECT_EQ(PreferencesStore(path).load().preferences, menu.current());
}

TEST_F(PreferencesMenuTest, CancelKeepsTheChoiceAsItWas) {
  PreferencesMenu menu(host.mainWindow(), item(), PreferencesStore(path));
  whenDialogOpens<PreferencesDialog>([](PreferencesDialog* dialog) {
    dialog->findChild<QCheckBox*>("saveParametersOnClose")->setChecked(true);
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  item().trigger();
  EXPECT_FALSE(menu.current().saveParametersOnClose);
  // Cancelling must not write even the defaults, so no file appears.
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PreferencesMenuTest, ADamagedFileIsToldOnceTheWindowRuns) {
  writeFile(path, "[General]\nsaveParametersOnClose=maybe\n");
  QString told;
  whenDialogOpens<QMessageBox>([&](QMessageBox* box) {
    told = box->text();
    box->accept();
  });
  // The file is read during construction, so the defaults are in force at once, but the message
  // waits for the event loop. Shown from the constructor, a modal box would block before the
  // window runs.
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
    // Registered inside the first callback, before accept(), because the message box appears while
    // trigger() is still running and the test could not answer it afterwards.
    whenDialogOpens<QMessageBox>([&](QMessageBox* box) {
      told = box->text();
      box->accept();
    });
    dialog->accept();
  });
  item().trigger();
  EXPECT_TRUE(told.contains("保存できませんでした"));
  // The choice lives on in the menu object for this run although nothing reached the disk.
  EXPECT_TRUE(menu.current().saveParametersOnClose);
}

}  // namespace
}  // namespace tambril::qt::testing

namespace tambril::qt::testing {
namespace {

// The settings dialog and the statistics window open within the screen's free area, whatever
// the scale factor (this runs again at QT_SCALE_FACTOR 1.5 and 2), and what does not fit scrolls;
// the romaji option has its own group.
TEST(WindowsOfTheAdditions, OpenWithinTheScreenAndTheRomajiOptionHasItsGroup) {
  PreferencesDialog dialog(Preferences{}, nullptr);
  // Measured on the dialog's own screen and without panels and docks, since availableGeometry()
  // leaves those out.
  const QRect room = dialog.screen()->availableGeometry();
  EXPECT_LE(dialog.width(), room.width());
  EXPECT_LE(dialog.height(), room.height());
  // The smallest height must fit as well; otherwise the layout would force the window past the
  // screen's edge whatever size it was given.
  EXPECT_LE(dialog.minimumSizeHint().height(), room.height());
  auto* pages = dialog.findChild<QTabWidget*>("PreferencePages");
  ASSERT_NE(pages, nullptr);
  QStringList groups;
  for (int i = 0; i < pages->count(); ++i) groups << pages->tabText(i);
  const qsizetype input = groups.indexOf("入力");
  ASSERT_GE(input, 0) << groups.join(",").toStdString();
  const auto checks = pages->widget(static_cast<int>(input))->findChildren<QCheckBox*>();
  // An ASSERT because checks[0] is read next. It also fails when another checkbox joins this
  // group.
  ASSERT_EQ(checks.size(), 1);
  EXPECT_EQ(checks[0]->text(), "かなをローマ字でも入力できる(&J)");

  StatisticsWindow statistics(std::string(), "test", morse::kEuropean);
  // Neither window is shown, so these are the sizes their constructors set.
  EXPECT_LE(statistics.width(), room.width());
  EXPECT_LE(statistics.height(), room.height());
}

}  // namespace
}  // namespace tambril::qt::testing
