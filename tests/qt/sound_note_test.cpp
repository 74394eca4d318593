// The note that tells the user what became of the sound.
#include "platform/qt/sound_note.h"

#include "qt_test_support.h"

namespace tambril::qt::testing {
namespace {

using namespace std::chrono_literals;

// Puts a SoundNote into the client area of a real, shown main window and tells it one status after
// another through say. The tests check the words, but also what the note does to the window around
// it: the window grows to make room and shrinks back when the note goes.
class SoundNoteTest : public HostTest {
 protected:
  QWidget& area() { return host.mainWindow().clientArea(); }
};

TEST_F(SoundNoteTest, HiddenUntilThereIsSomethingToSay) {
  showWindow();
  const SoundNote note(area());
  EXPECT_FALSE(note.isVisible()) << "with the sound working the window looks as always";
}

TEST_F(SoundNoteTest, SaysInJapaneseAlongTheBottomWithoutTakingClicks) {
  showWindow();
  // Taken before the note exists, to measure the growth against.
  const QSize restored = host.mainWindow().size();
  SoundNote note(area());
  struct Case {
    SoundStatus status;
    const char* words;  // UTF-8
  };
  const Case cases[] = {{SoundStatus::NoServer, "音声出力が見つかりません"},
                        {SoundStatus::Lost, "音声出力が途切れました"},
                        {SoundStatus::Paused, "一時停止"},
                        {SoundStatus::DeviceMissing, "設定の音声出力が見つかりません"}};
  // The same note takes each status in turn, so a new one must replace the words before it.
  for (const Case& c : cases) {
    note.say(c.status);
    EXPECT_TRUE(note.isVisible());
    EXPECT_TRUE(note.text().contains(QString::fromUtf8(c.words))) << note.text().toStdString();
  }
  // QRect::bottom() is top + height - 1, so the lowest row of the area is height() - 1.
  EXPECT_EQ(note.geometry().bottom(), area().height() - 1);
  EXPECT_EQ(note.width(), area().width());
  EXPECT_TRUE(note.testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(note.focusPolicy(), Qt::NoFocus);
  for (const QWidget* control : host.mainWindow().controls())
    EXPECT_FALSE(note.geometry().intersects(control->geometry())) << control->objectName().toStdString();
  EXPECT_EQ(host.mainWindow().height(), restored.height() + note.height()) << "grown once, for the note";

  area().resize(area().width() + 40, area().height() + 30);
  EXPECT_EQ(note.geometry().bottom(), area().height() - 1) << "it follows the window's size";
}

TEST_F(SoundNoteTest, TheSoundBackIsSaidAndThenTheNoteGoes) {
  showWindow();
  const QSize restored = host.mainWindow().size();
  SoundNote note(area(), 0ms);
  note.say(SoundStatus::Lost);
  note.say(SoundStatus::Back);
  EXPECT_TRUE(note.text().contains(QString::fromUtf8("戻りました")));
  // Even with a delay of 0ms the note is still there, as no events have run since say.
  EXPECT_TRUE(note.isVisible());
  QTRY_VERIFY(!note.isVisible());
  EXPECT_EQ(host.mainWindow().size(), restored) << "the window is as it was";

  note.say(SoundStatus::Lost);
  // Gives a hide left over from the earlier Back its chance to fire; it must not take this message
  // away.
  QCoreApplication::processEvents();
  EXPECT_TRUE(note.isVisible()) << "a lost sound stays said";
}

}  // namespace
}  // namespace tambril::qt::testing
