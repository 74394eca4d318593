// The menu item that saves the practice as an audio file: its dialog, the worker behind the
// progress bar, the cancel and the failure.

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>

#include "formats/window_layout.h"
#include "platform/qt/audio_save.h"
#include "text/sjis.h"
#include "qt_test_support.h"

namespace tambril::qt::testing {
namespace {

PracticeExport practiceOf(Mode mode, std::vector<std::string> texts, int tempo = 140) {
  PracticeExport p;
  p.practiceMode = mode;
  p.saveable = mode == Mode::RandomGroups || mode == Mode::Sentences;
  p.texts = std::move(texts);
  p.settings.tempo = tempo;
  p.settings.signals = p.saveable;
  return p;
}

size_t samplesOf(const PracticeExport& p) {
  size_t n = 0;
  renderPractice(p, [&](const int16_t*, size_t count) { return n += count, true; }, [](size_t, size_t) { return true; });
  return n;
}

class AudioSaveTest : public HostTest {
 protected:
  QAction& item() { return *host.mainWindow().menuEntry(layout::kSaveAudioItem); }
  QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
  bool finished(const AudioSaveMenu& menu) {
    return QTest::qWaitFor([&] { return !menu.busy(); }, 60000);
  }
  QTemporaryDir dir;
  std::vector<int> asked;  // the counts the practice was asked for
};

TEST_F(AudioSaveTest, TheDialogAsksTheCountAndTheFileAndTheWorkerWritesIt) {
  const PracticeExport two = practiceOf(Mode::RandomGroups, {"CQ", "DE"});
  AudioSaveMenu menu(host.mainWindow(), item(), [&](int count) {
    asked.push_back(count);
    return count == 2 ? two : practiceOf(Mode::RandomGroups, {});
  });
  const QString path = dir.filePath("practice");  // no extension: a WAV file
  bool sawDialog = false;
  whenDialogOpens<AudioSaveDialog>([&](AudioSaveDialog* dialog) {
    sawDialog = true;
    EXPECT_EQ(dialog->windowTitle(), "音声で保存");
    auto* count = dialog->findChild<QSpinBox*>("count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->value(), 1);
    EXPECT_EQ(count->minimum(), 1);
    EXPECT_EQ(count->maximum(), 99);
    QPushButton* save = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save);
    EXPECT_FALSE(save->isEnabled()) << "no file name yet";
    count->setValue(2);
    QTest::keyClicks(dialog->findChild<QLineEdit*>("fileName"), path);
    EXPECT_TRUE(save->isEnabled());
    QTest::keyClick(dialog, Qt::Key_Return);
  });
  item().trigger();
  ASSERT_TRUE(sawDialog);
  EXPECT_TRUE(inbox.commands.empty());  // the core does not see the item
  EXPECT_EQ(asked, (std::vector<int>{0, 2}));
  ASSERT_TRUE(menu.busy());
  ASSERT_NE(menu.progress(), nullptr);
  EXPECT_FALSE(menu.progress()->isModal()) << "the window goes on";
  ASSERT_TRUE(finished(menu));
  EXPECT_EQ(files(), QStringList{"practice.wav"});
  // 16-bit samples behind a header of some tens of bytes.
  const qint64 data = 2 * static_cast<qint64>(samplesOf(two));
  const qint64 size = QFileInfo(dir.filePath("practice.wav")).size();
  EXPECT_GT(size, data);
  EXPECT_LT(size, data + 200);
}

TEST_F(AudioSaveTest, AModeWithoutTextsOfItsOwnIsToldAndNothingAsked) {
  AudioSaveMenu menu(host.mainWindow(), item(), [&](int count) {
    asked.push_back(count);
    return practiceOf(Mode::KeyLearning, {});
  });
  QString told;
  whenDialogOpens<QMessageBox>([&](QMessageBox* box) {
    told = box->text();
    box->accept();
  });
  item().trigger();
  EXPECT_TRUE(told.contains("保存できる練習文がありません")) << told.toStdString();
  EXPECT_EQ(asked, std::vector<int>{0});
  EXPECT_FALSE(menu.busy());
}

// With the further practices offered, a mode without texts still lets them be saved: the one
// chosen is asked with its count, and a list that cannot be read is told instead of a file.
TEST_F(AudioSaveTest, TheFurtherPracticesAreOfferedAndTheChosenOneIsSavedOrItsProblemTold) {
  std::vector<std::pair<int, int>> material;  // practice, count
  AudioSaveMenu menu(
      host.mainWindow(), item(), [&](int) { return practiceOf(Mode::KeyLearning, {}); },
      [&](int practice, int count) {
        material.emplace_back(practice, count);
        PracticeExport p = practiceOf(Mode::MaterialSession, {"JA1ABC", "K1AB"});
        p.saveable = practice == 3;
        if (!p.saveable) p.problem = text::sjis("callsign_prefixes.txt の 2 行目: 読めません。");
        return p;
      });
  for (const int chosen : {3, 0}) {
    SCOPED_TRACE(chosen);
    QStringList offered, told;
    whenDialogOpens<AudioSaveDialog>([&](AudioSaveDialog* dialog) {
      auto* practice = dialog->findChild<QComboBox*>("practice");
      ASSERT_NE(practice, nullptr);
      for (int n = 0; n < practice->count(); ++n) offered << practice->itemText(n);
      practice->setCurrentIndex(chosen);
      EXPECT_EQ(dialog->findChild<QSpinBox*>("count")->value(), 20) << "items, not texts";
      QTest::keyClicks(dialog->findChild<QLineEdit*>("fileName"), dir.filePath("items.wav"));
      whenDialogOpens<QMessageBox>([&](QMessageBox* box) {
        told << box->text();
        box->accept();
      });
      QTest::keyClick(dialog, Qt::Key_Return);
    });
    item().trigger();
    EXPECT_EQ(offered, (QStringList{"コールサイン練習", "単語と略語", "QSO文", "ヘッドコピー", "瞬時認識"}))
        << "the mode has no texts: only the practices";
    if (chosen == 3) {
      EXPECT_TRUE(told.isEmpty()) << told.join(' ').toStdString();
      ASSERT_TRUE(finished(menu));
      EXPECT_EQ(files(), QStringList{"items.wav"});
    } else {
      ASSERT_EQ(told.size(), 1);
      EXPECT_TRUE(told.front().contains("callsign_prefixes.txt の 2 行目")) << told.front().toStdString();
      EXPECT_FALSE(menu.busy());
    }
  }
  EXPECT_EQ(material, (std::vector<std::pair<int, int>>{{3, 20}, {0, 20}}));
}

TEST_F(AudioSaveTest, CancelLeavesNoFileAndAFailureIsToldOnce) {
  AudioSaveMenu menu(host.mainWindow(), item(), [](int) { return PracticeExport{}; });
  // Hours of sound: the cancel comes long before the end.
  const PracticeExport hours = practiceOf(Mode::RandomGroups, std::vector<std::string>(20, std::string(400, 'H')), 10);
  menu.save(hours, dir.filePath("cancelled.opus"));
  ASSERT_NE(menu.progress(), nullptr);
  QPushButton* cancel = menu.progress()->findChild<QPushButton*>();
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->text(), "キャンセル");
  cancel->click();
  ASSERT_TRUE(finished(menu));
  EXPECT_TRUE(files().isEmpty()) << files().join(' ').toStdString();

  int boxes = 0;
  QString told;
  whenDialogOpens<QMessageBox>([&](QMessageBox* box) {
    ++boxes;
    told = box->text();
    box->accept();
  });
  menu.save(practiceOf(Mode::RandomGroups, {"E"}), dir.filePath("no/such/dir/x.wav"));
  ASSERT_TRUE(finished(menu));
  ASSERT_TRUE(QTest::qWaitFor([&] { return boxes > 0; }));
  EXPECT_TRUE(told.contains("保存できませんでした")) << told.toStdString();
  EXPECT_TRUE(told.contains("No such file or directory")) << told.toStdString();
  EXPECT_TRUE(files().isEmpty());
}

// A folder on a full disk (a small file system of its own), and a pipe whose reader has gone:
// the box names the system's reason, the old file stays and nothing else is left; the window
// lives on (a broken pipe is no signal that ends it).
TEST_F(AudioSaveTest, AFullFolderOrAClosedPipeIsToldInABoxAndTheOldFileStays) {
  const QString full = dir.filePath("full");
  ASSERT_TRUE(QDir().mkdir(full));
  if (::mount("tmpfs", QFile::encodeName(full).constData(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
  struct Unmount {
    QByteArray path;
    ~Unmount() { ::umount2(path.constData(), MNT_DETACH); }
  } unmount{QFile::encodeName(full)};
  { std::ofstream(QFile::encodeName(full + "/old.mp3").toStdString()) << "OLD"; }
  const QString fifo = dir.filePath("pipe.mp3");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // Opens the pipe's reading end and closes it at once, whenever the writer comes.
  std::thread reader([&] { ::close(::open(QFile::encodeName(fifo).constData(), O_RDONLY)); });

  AudioSaveMenu menu(host.mainWindow(), item(), [](int) { return PracticeExport{}; });
  const std::pair<QString, const char*> cases[] = {{full + "/old.mp3", "No space left on device"},
                                                   {fifo, "Broken pipe"}};
  for (const auto& [path, reason] : cases) {
    SCOPED_TRACE(path.toStdString());
    QStringList told;
    whenDialogOpens<QMessageBox>([&](QMessageBox* box) {
      told << box->text();
      box->accept();
    });
    menu.save(practiceOf(Mode::RandomGroups, {std::string(300, 'E')}), path);
    ASSERT_TRUE(finished(menu));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }));
    EXPECT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().contains("保存できませんでした")) << told.front().toStdString();
    EXPECT_TRUE(told.front().contains(reason)) << told.front().toStdString();
  }
  reader.join();
  EXPECT_EQ(QDir(full).entryList(QDir::Files | QDir::Hidden), QStringList{"old.mp3"});
  QFile old(full + "/old.mp3");
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "OLD");
}

}  // namespace
}  // namespace tambril::qt::testing
