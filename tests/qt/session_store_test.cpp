// The kept session's file beside the preferences: what is saved comes back, a missing file keeps
// nothing, and a damaged one keeps what it can and says why.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/qt/session_store.h"

namespace tambril::qt::testing {
namespace {

// Drives SessionStore on a file in a temporary folder that each test gets for itself, so no test
// sees another's session. Bytes reach the file through save, or raw through the fixture's write,
// and are read back through load, mostly by a newly made store, so that the file is checked and
// not what a store remembers.
Session languageAndSpacing(int16_t language, int16_t spacing) {
  Session s;
  s.language = static_cast<morse::Language>(language);
  s.spacing = spacing;
  return s;
}

class SessionStoreTest : public ::testing::Test {
 protected:
  // Replaces the whole file. The tambril folder must exist, since QFile makes none, and a failed
  // open ends this helper but not the test that called it.
  void write(const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // Declared before path, whose initializer uses it.
  QTemporaryDir dir;
  QString path = dir.filePath("tambril/session.conf");
};

TEST_F(SessionStoreTest, TheFileIsBesideThePreferences) {
  const QByteArray old = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
  // EXPECT and not ASSERT, so that a mismatch still reaches the line below: the environment
  // belongs to the whole process.
  EXPECT_EQ(SessionStore::defaultPath(), dir.path() + "/tambril/session.conf");
  qputenv("XDG_CONFIG_HOME", old);
}

TEST_F(SessionStoreTest, WhatIsSavedComesBack) {
  const Session withFont{.language = 2, .runMode = 2, .letterRatio = 0, .digitRatio = 10, .symbolRatio = 3,
                         .spacing = 10, .font = FontChoice{.face = "IPAゴシック", .pointSize = 18, .italic = true},
                         .sentenceFile = "練習/文章.DAT"};
  Session withoutFont;
  withoutFont.spacing = 0;
  SessionStore store(path);
  EXPECT_FALSE(store.load().session.has_value());  // nothing kept yet
  for (const Session& session : {withFont, withoutFont}) {  // the second also drops the font
    ASSERT_TRUE(store.save(session));
    const SessionKeeper::Loaded loaded = SessionStore(path).load();
    EXPECT_TRUE(loaded.problem.empty());
    ASSERT_TRUE(loaded.session.has_value());
    EXPECT_EQ(*loaded.session, session);
  }
}

TEST_F(SessionStoreTest, ADamagedFileKeepsWhatItCanAndSaysWhy) {
  // `anything` tells whether load gives a session at all, and `named` is a piece of text the
  // problem must contain.
  struct Case { QByteArray bytes; bool anything; Session expected; const char* named; };
  // A bad entry is dropped alone: language=65538 would be 2 in 16 bits, yet 1 is expected, and
  // spacing=4 beside it is kept. The length 7 given with the second case keeps its leading zero
  // byte, at which a plain C string would end.
  const Case cases[] = {
      {"[General]\nlanguage=2\nletterRatio=many\nspacing=3\n", true, languageAndSpacing(2, 3), "letterRatio"},
      {QByteArray("\x00\xff[[\n=\xc3", 7), false, Session{}, "session.conf"},
      // Numbers, but out of their ranges: a 16-bit value would wrap, a huge font draws nothing.
      {"[General]\nlanguage=65538\nspacing=4\n[font]\nface=IPAGothic\npointSize=100000\n", true,
       languageAndSpacing(1, 4), "language、font/pointSize"},
      {"[font]\nface=IPAGothic\npointSize=0\n", true, Session{}, "font/pointSize"},
      // A line that is no "key=value" makes the file unreadable, whatever else it holds.
      {"[General]\nlanguage=2\nno value here\n", false, Session{}, "session.conf"},
      {"[General]\nsentenceFile=" + QByteArray(70 * 1024, 'a') + "\n", false, Session{}, "大きすぎます"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    QDir().mkpath(dir.filePath("tambril"));
    write(c.bytes);
    const SessionKeeper::Loaded loaded = SessionStore(path).load();
    EXPECT_NE(loaded.problem.find(c.named), std::string::npos) << loaded.problem;
    EXPECT_EQ(loaded.session.has_value(), c.anything);
    if (c.anything) {
      EXPECT_EQ(*loaded.session, c.expected);
    }
  }
}

TEST_F(SessionStoreTest, TwoCopiesSavingInTurnKeepEachOthersChanges) {
  SessionStore first(path), second(path);
  ASSERT_TRUE(first.save(Session{}));
  // Both stores load the same starting session, which is what their later changes are measured
  // against.
  Session a = *first.load().session, b = *second.load().session;
  a.language = 2;
  ASSERT_TRUE(first.save(a));
  b.spacing = 7;
  b.font = FontChoice{.face = "IPAGothic", .pointSize = 30};
  // b still holds the language from before first saved 2. The 2 survives only if save writes just
  // what changed since this store's load, here the spacing and the font.
  ASSERT_TRUE(second.save(b));
  a.sentenceFile = "a.DAT";
  // The same the other way round: a knows nothing of spacing 7 or the font and may add only the
  // sentence file.
  ASSERT_TRUE(first.save(a));
  const Session kept = *SessionStore(path).load().session;
  EXPECT_EQ(kept.language, 2);
  EXPECT_EQ(kept.spacing, 7);
  EXPECT_EQ(kept.font, b.font);
  EXPECT_EQ(kept.sentenceFile, "a.DAT");
}

TEST_F(SessionStoreTest, AnUnreadableFileIsKeptBesideWhenTheSessionIsSaved) {
  QDir().mkpath(dir.filePath("tambril"));
  // 20 + 20000 x 4 = 80020 bytes of well-formed lines, so it is the size that makes the file
  // unreadable.
  const QByteArray huge = "[General]\nspacing=3\n" + QByteArray("x=1\n").repeated(20000);
  write(huge);
  SessionStore store(path);
  EXPECT_FALSE(store.load().session.has_value());
  ASSERT_TRUE(store.save(languageAndSpacing(2, 1)));
  QFile aside(path + ".damaged");
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
  EXPECT_EQ(aside.readAll(), huge);
  const SessionKeeper::Loaded again = SessionStore(path).load();
  EXPECT_TRUE(again.problem.empty()) << again.problem;
  EXPECT_EQ(again.session, languageAndSpacing(2, 1));
}

TEST_F(SessionStoreTest, AnUnwritablePlaceIsTold) {
  QFile blocker(dir.filePath("blocker"));  // a file where the folder should be
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // Nothing can be made below a plain file, not even by root, whom mere permission bits would not
  // stop.
  EXPECT_FALSE(SessionStore(dir.filePath("blocker/session.conf")).save(Session{}));
}

}  // namespace
}  // namespace tambril::qt::testing
