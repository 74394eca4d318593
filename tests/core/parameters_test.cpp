// "para.ini": read at start-up into speed and tone, rewritten whole at quit.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/parameters.h"
#include "decimal_comma_locale.h"
#include "ended_process.h"
#include "morse/timing.h"
#include "text/number_text.h"
#include "trainer_fixture.h"
#include "formats/parameter_storage.h"

namespace tambril::testing::parameters_test {
namespace {

namespace fs = std::filesystem;

// Checks how speed and tone come out of para.ini at start-up and go back into it at quit,
// including damaged, oversized, unreadable, linked and planted files. Apart from the table test of
// playableParameters, the tests put files into a fresh current directory, run the trainer on
// scripted button commands or call writeParameters directly, then compare state, display, boxes,
// notes or the bytes left on disk. Paths such as para.ini are relative, so the rig or fixture that
// sets the directory has to exist before a file is made. Directory listings are compared whole,
// which also catches a temporary left behind by a save.
std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that ends with the statement, so the bytes are flushed and the file
// closed before the caller goes on to change its mode, owner or size.
void writeFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// The order of directory_iterator is unspecified, so this serves for comparing with a single
// expected name; lists of several names go through sortedFilesIn.
std::vector<std::string> filesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  return names;
}

std::vector<std::string> sortedFilesIn(const fs::path& dir) {
  std::vector<std::string> names = filesIn(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// File access as an ordinary user while in scope when the tests run as root, who reads every
// file; the saved user id is the way back. Nothing changes for an ordinary user.
class AsOrdinaryUser {
 public:
  // The group goes first, because once the effective user is no longer root the process may not
  // change its group. If the group change fails the user stays root, and ok() reports it.
  AsOrdinaryUser() {
    if (geteuid() != 0) return;
    const passwd* nobody = getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    if (setegid(gid) != 0) return;
    dropped_ = seteuid(uid) == 0;
    // Half a change must not outlast the constructor: with the user still root, the group is put
    // back, since the destructor does nothing when dropped_ is false.
    if (!dropped_) {
      EXPECT_EQ(setegid(0), 0);
    }
  }
  // The reverse order of the constructor: root's user id must be back before the group can be set
  // to 0.
  ~AsOrdinaryUser() {
    if (!dropped_) return;
    EXPECT_EQ(seteuid(0), 0);
    EXPECT_EQ(setegid(0), 0);
  }
  // Asks for the effective user instead of dropped_, so that it also holds for a process that was
  // an ordinary user from the start and changed nothing.
  bool ok() const { return geteuid() != 0; }

 private:
  bool dropped_ = false;
};

// A value outside what can sound moves to an end of a narrower range, not to the nearest playable
// value: speed 1000 stays, but 1001 becomes 254; at 48 kHz tone 92 stays, but 93 becomes 80. Speed
// and tone are judged separately, so {1001, 33} keeps its tone.
TEST(ParametersTest, AValueTheSoundCannotPlayComesIntoTheRangeOfTheButtons) {
  struct Case {
    Parameters read;
    int sampleRate;
    Parameters playable;
  };
  const Case cases[] = {
      {{-5, -1}, 48000, {32, 1}},     {{0, 0}, 48000, {0, 0}},  // 0 is the default, applied later
      {{300, 85}, 48000, {300, 85}},  {{1, 92}, 48000, {1, 92}},  // 21,097 Hz: carried at 48 kHz
      {{140, 93}, 48000, {140, 80}},  {{-32768, 32767}, 48000, {32, 80}},
      {{1000, 33}, 48000, {1000, 33}}, {{1001, 33}, 48000, {254, 33}},  // a dot of 12 ms still sounds
      {{32767, -32768}, 48000, {254, 1}},
      {{140, 61}, 8000, {140, 61}},   {{140, 70}, 8000, {140, 61}},  // 80 itself cannot sound at 8 kHz
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.read.speedTempo << " " << c.read.toneNote << " at " << c.sampleRate);
    EXPECT_EQ(playableParameters(c.read, c.sampleRate), c.playable);
  }
}

// A value that is missing or zero falls back to its own default, 140 or 33, without touching the
// other: one_line.ini gives 120 with the default tone 33.
TEST(ParametersTest, StartUpTakesSpeedAndToneFromTheFile) {
  struct Case {
    const char* fixture;  // nullptr: no para.ini
    int16_t speed, tone;
  };
  const Case cases[] = {
      {nullptr, 140, 33},       {"120_45.ini", 120, 45},      {"zeros.ini", 140, 33},
      {"speed_300.ini", 300, 33}, {"garbage.ini", 140, 33},   {"one_line.ini", 120, 33},
      {"out_of_range.ini", 140, 33}, {"fractions.ini", 23, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture ? c.fixture : "no file");
    TrainerRig rig;  // a fresh current directory
    if (c.fixture) fs::copy_file(fs::path(TAMBRIL_FIXTURES) / "params" / c.fixture, "para.ini");
    rig.trainer.run();
    EXPECT_EQ(rig.s.speedTempo, c.speed);
    EXPECT_EQ(rig.s.toneNote, c.tone);
    EXPECT_EQ(rig.host.textOf("Edit1"), " " + text::numberText(rig.s.speedCpm));
    EXPECT_EQ(rig.host.textOf("Edit2"), " " + text::numberText(rig.s.toneHz));
    // A missing or unusable file is no error to the user: start-up goes on with the defaults and
    // shows no box.
    EXPECT_TRUE(rig.host.boxes().empty());
  }
}

TEST(ParametersTest, FractionsAreRoundedUnderADecimalCommaLocale) {
  // Declared before the rig, so the locale is in force for the whole run. A parser bound to the
  // locale, such as strtod, would stop at the dot of 22.5 and give 22.
  DecimalCommaLocale comma;
  if (!comma.active()) GTEST_SKIP() << comma.problem();
  TrainerRig rig;
  fs::copy_file(fs::path(TAMBRIL_FIXTURES) / "params" / "fractions.ini", "para.ini");
  rig.trainer.run();
  // Halves go up: rounding to even would also give 22 and 12 here.
  EXPECT_EQ(rig.s.speedTempo, 23);  // 22.5 and 12.5, not floored to 22 and 12
  EXPECT_EQ(rig.s.toneNote, 13);
}

TEST(ParametersTest, WhatIsShownIsWhatIsPlayed) {
  struct Case {
    const char* bytes;
    int16_t speed, tone;
  };
  const Case cases[] = {{"-5\r\n-1\r\n", 32, 1}, {"300\r\n85\r\n", 300, 85}, {"140\r\n100\r\n", 140, 80},
                        {"32767\r\n-32768\r\n", 254, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    TrainerRig rig;
    writeFile("para.ini", c.bytes);
    rig.host.command("BUTTON1_ON");
    rig.trainer.run();
    EXPECT_EQ(rig.s.speedTempo, c.speed);
    EXPECT_EQ(rig.s.toneNote, c.tone);
    // Expected texts are worked out from the table's own numbers, not from the state, so a display
    // that still showed the file's -5 instead of the 32 in use would fail.
    EXPECT_EQ(rig.host.textOf("Edit1"), " " + text::numberText(morse::speedCpmFor(c.speed)));
    EXPECT_EQ(rig.host.textOf("Edit2"), " " + text::numberText(morse::toneHzFor(c.tone)));
    // The run sounds, at that tone and speed: its first note is the first dot of the start signal.
    const auto schedule = rig.sound.schedule();
    // Stops here on an empty schedule, because front() below needs at least one note.
    ASSERT_FALSE(schedule.empty());
    EXPECT_EQ(schedule.front().value, c.tone);
    // Within the sample its edges round to.
    EXPECT_NEAR(static_cast<double>(schedule.front().endFrame - schedule.front().startFrame),
                kTestSampleRate * 12.0 / c.speed, 1);
  }
}

// The same two lines are read at the limit and ignored one byte above it, where the only addition
// is a blank; so the size alone decides, and both values become the defaults.
TEST(ParametersTest, AFileLargerThanAParameterFileReadsAsGarbage) {
  struct Case {
    const char* name;
    uintmax_t size;  // the two lines, then blanks (or a hole) up to this size
    int16_t speed, tone;
  };
  const Case cases[] = {{"at the limit", kParameterFileLimit, 120, 45},
                        {"one byte more", kParameterFileLimit + 1, 140, 33},
                        {"1 GiB, sparse", uintmax_t{1} << 30, 140, 33}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrainerRig rig;
    const std::string lines = "120\r\n45\r\n";
    // Only the two small cases are padded with real blanks; the 1 GiB case writes just its 9 bytes
    // and gets its size from the next step.
    writeFile("para.ini", c.size > kParameterFileLimit + 1 ? lines : lines + std::string(c.size - lines.size(), ' '));
    // Changes nothing for the padded files. For the large one it extends the file with a hole that
    // reads as zero bytes, so neither memory nor, where sparse files are supported, disk space is
    // used for it.
    fs::resize_file("para.ini", c.size);
    rig.trainer.run();
    EXPECT_EQ(rig.s.speedTempo, c.speed);
    EXPECT_EQ(rig.s.toneNote, c.tone);
  }
}

// What could not be read may still hold the user's settings, so the quit must leave it alone. The
// run itself goes on with the defaults and ends with 0, the failure being told in a second box
// after the farewell.
TEST(ParametersTest, AFileThatCannotBeReadIsNotReplacedAndTheQuitSaysSo) {
  struct Case {
    const char* name;
    std::function<void()> make;
    std::function<void()> expectUnchanged;
  };
  // The entries fail in different ways: no permission, not a file at all, a FIFO, whose plain
  // opening for reading would block until a writer came, and a link that never resolves.
  const Case cases[] = {
      {"mode 000",
       [] {
         writeFile("para.ini", "120\r\n45\r\n");
         fs::permissions("para.ini", fs::perms::none);
       },
       [] {
         // The mode is checked before it is changed; the owner then needs the read permission to
         // compare the content.
         EXPECT_EQ(fs::status("para.ini").permissions(), fs::perms::none);
         fs::permissions("para.ini", fs::perms::owner_read);
         EXPECT_EQ(contentOf("para.ini"), "120\r\n45\r\n");
       }},
      {"a directory",
       [] {
         fs::create_directory("para.ini");
         writeFile("para.ini/keep", "old");
       },
       [] { EXPECT_EQ(contentOf("para.ini/keep"), "old"); }},
      {"a FIFO", [] { ASSERT_EQ(mkfifo("para.ini", 0644), 0); },
       [] { EXPECT_TRUE(fs::is_fifo(fs::status("para.ini"))); }},
      {"a link to itself", [] { fs::create_symlink("para.ini", "para.ini"); },
       [] { EXPECT_EQ(fs::read_symlink("para.ini"), "para.ini"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrainerRig rig;
    // With the directory writable, a temporary could be renamed over para.ini even at mode 000, so
    // an unchanged file shows that the save held back and was not merely stopped by the directory.
    fs::permissions(".", fs::perms::all);  // the ordinary user may replace what is there
    c.make();
    rig.host.command("BUTTON5_ON");
    rig.host.command("BUTTON2_ON");
    {
      // Only the run has the lesser rights; the set-up before it and the checks after this block
      // use the rights the tests started with.
      AsOrdinaryUser user;
      if (!user.ok()) GTEST_SKIP() << "cannot take an ordinary user's rights";
      EXPECT_EQ(rig.trainer.run(), 0);
    }
    // Had the 120 in the mode 000 file been read, one step up would give 121.
    EXPECT_EQ(rig.s.speedTempo, 141);  // the defaults, stepped
    EXPECT_EQ(rig.host.boxes().size(), 2u);
    EXPECT_EQ(rig.host.boxes().back().caption, "save data");
    EXPECT_EQ(rig.host.boxes().back().text, sj("保存できません"));
    c.expectUnchanged();
    EXPECT_EQ(filesIn(rig.dir.path()), std::vector<std::string>{"para.ini"});
  }
}

// A temporary is named para.ini.<process id>.tmp and counts as stale only if that process has
// ended. Names with another base, a living process, a non-numeric id or a further suffix must
// survive.
TEST(ParametersTest, TemporariesOfEndedSavesAreRemovedAtStartAndAtSave) {
  const std::string ended = std::to_string(endedProcess());
  const std::string stale = "para.ini." + ended + ".tmp";
  const std::vector<std::string> kept = {"other.ini." + ended + ".tmp", "para.ini.1.tmp",  // init is alive
                                         "para.ini.12ab.tmp", stale + ".old"};
  const std::pair<const char*, std::function<void(TrainerRig&)>> entries[] = {
      {"start", [](TrainerRig& rig) { rig.trainer.run(); }},
      {"save", [](TrainerRig& rig) { EXPECT_TRUE(writeParameters(rig.core)); }},
  };
  for (const auto& [name, enter] : entries) {
    SCOPED_TRACE(name);
    TrainerRig rig;
    writeFile(stale, " 140 \r\n");
    for (const std::string& file : kept) writeFile(file, "x");
    enter(rig);
    std::vector<std::string> expected = kept;
    // The save has certainly made para.ini; for the start this test leaves open whether the run
    // wrote one, and only judges the other names.
    if (fs::exists("para.ini")) expected.push_back("para.ini");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sortedFilesIn(rig.dir.path()), expected);
  }
}

// Renaming a new file over para.ini would replace the link and leave the target old. The save has
// to find the end of the chain and work there, even when nothing exists at that end yet.
TEST(ParametersTest, ALinkIsWrittenThroughToItsTargetWhichKeepsItsModeAndOwner) {
  struct Case {
    const char* name;
    const char* before;  // the target's content; nullptr: it does not exist yet
    int16_t speed;       // what is saved after one step up
  };
  const Case cases[] = {{"a chain of links to a file", "120\r\n45\r\n", 121}, {"a dangling link", nullptr, 141}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrainerRig rig;
    fs::create_directory("real");
    const fs::path target = rig.dir.path() / "real" / "settings.ini";
    // An ordinary user may not give files away, so there the owner stays the same and the chown
    // below changes nothing.
    const uid_t owner = geteuid() == 0 ? 65534 : geteuid();  // root saves a file of somebody else's
    if (c.before) {
      writeFile(target, c.before);
      fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
      ASSERT_EQ(chown(target.c_str(), owner, static_cast<gid_t>(-1)), 0);
    }
    fs::create_symlink(target, "link");  // absolute
    fs::create_symlink("link", "para.ini");
    rig.host.command("BUTTON5_ON");
    rig.host.command("BUTTON2_ON");
    EXPECT_EQ(rig.trainer.run(), 0);
    EXPECT_EQ(rig.host.boxes().size(), 1u) << "saved";
    EXPECT_EQ(fs::read_symlink("para.ini"), "link");
    // The tone 45 comes back out of the target, so the chain is followed when reading too; with no
    // target the default 33 is written.
    EXPECT_EQ(contentOf(target), " " + std::to_string(c.speed) + " \r\n " + (c.before ? "45" : "33") + " \r\n");
    if (c.before) {
      // A newly made file would take its mode from the umask and its owner from the saving
      // process, so both have to be carried over if the target is replaced.
      EXPECT_EQ(fs::status(target).permissions(),
                fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
      struct stat st {};
      ASSERT_EQ(stat(target.c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, owner);
    }
    // No temporary may remain beside the target, nor, as checked next, beside the link.
    EXPECT_EQ(sortedFilesIn("real"), std::vector<std::string>{"settings.ini"});
    EXPECT_EQ(sortedFilesIn(rig.dir.path()), (std::vector<std::string>{"link", "para.ini", "real"}));
  }
}

// What another user plants in a shared current folder (world-writable, sticky): a link at
// para.ini to a file of root's is not followed (the quit says the save failed), and a file
// under the temporary's name is neither written nor renamed into place, nor removed as stale.
TEST(ParametersTest, WhatAnotherUserPlantedIsNeitherFollowedNorTaken) {
  if (geteuid() != 0) GTEST_SKIP() << "planting another user's files needs root";
  constexpr uid_t kOther = 4242;
  const pid_t ended = endedProcess();
  {
    TrainerRig rig;
    fs::permissions(".", fs::perms::all | fs::perms::sticky_bit);
    writeFile("root-only", "120\r\n45\r\n");
    fs::create_symlink("root-only", "para.ini");
    // lchown changes the owner of the link itself; chown would follow it and hand over root-only
    // instead.
    ASSERT_EQ(lchown("para.ini", kOther, kOther), 0);
    rig.host.command("BUTTON2_ON");
    EXPECT_EQ(rig.trainer.run(), 0);
    ASSERT_EQ(rig.host.boxes().size(), 2u);
    EXPECT_EQ(rig.host.boxes().back().text, sj("保存できません"));
    // A save puts blanks around its numbers, so even one that wrote the same 120 and 45 would
    // change these bytes.
    EXPECT_EQ(contentOf("root-only"), "120\r\n45\r\n");
    EXPECT_TRUE(fs::is_symlink("para.ini"));
  }
  {
    TrainerRig rig;
    fs::permissions(".", fs::perms::all | fs::perms::sticky_bit);
    // The trainer runs inside this process, so this is the name its own save would use; finding it
    // taken, the save must still succeed without that file.
    const std::string ours = "para.ini." + std::to_string(getpid()) + ".tmp";
    const std::string stale = "para.ini." + std::to_string(ended) + ".tmp";
    for (const std::string& name : {ours, stale}) {
      writeFile(name, " 999 \r\n");
      ASSERT_EQ(chown(name.c_str(), kOther, kOther), 0);
    }
    rig.host.command("BUTTON2_ON");
    EXPECT_EQ(rig.trainer.run(), 0);
    EXPECT_EQ(rig.host.boxes().size(), 1u) << "saved";
    EXPECT_EQ(contentOf("para.ini"), " 140 \r\n 33 \r\n");
    struct stat st {};
    ASSERT_EQ(stat("para.ini", &st), 0);
    // Owned by root, so para.ini was made by this save and is not the planted file renamed.
    EXPECT_EQ(st.st_uid, 0u);
    // The ended process id alone does not make a file removable: the stale name stays because it
    // belongs to another user.
    for (const std::string& name : {ours, stale}) EXPECT_EQ(contentOf(name), " 999 \r\n") << name;
    std::vector<std::string> expected{"para.ini", ours, stale};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sortedFilesIn(rig.dir.path()), expected);
  }
}

using ParametersRunTest = TrainerTest;

TEST_F(ParametersRunTest, QuitWritesTheFileAndASecondRunReplacesIt) {
  host.command("BUTTON2_ON");
  EXPECT_EQ(trainer.run(), 0);
  EXPECT_EQ(contentOf("para.ini"), " 140 \r\n 33 \r\n");

  // The next program run in the same directory reads it back and writes its own values.
  ScriptedHost host2;
  morse::VoiceService sound2{kTestSampleRate};
  // The second trainer shares only the current directory with the first. Its own host and sound
  // start fresh, so 140 and 33 can reach it just through the file, to become 141 and 32.
  Trainer second(host2, sound2, {.seed = 1, .programDir = {}});
  host2.command("BUTTON5_ON");  // speed up
  host2.command("BUTTON8_ON");  // tone down
  host2.command("BUTTON2_ON");
  EXPECT_EQ(second.run(), 0);
  EXPECT_EQ(contentOf("para.ini"), " 141 \r\n 32 \r\n");
  EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"para.ini"});
}

// The new content is 11 bytes against 5002 old ones; writing over the start without truncating
// would leave a tail of x.
TEST_F(ParametersRunTest, WriteReplacesALongerOldFileWhole) {
  writeFile("para.ini", std::string(5000, 'x') + "\r\n");
  s.speedTempo = 60;
  s.toneNote = 1;
  EXPECT_TRUE(writeParameters(core));
  EXPECT_EQ(contentOf("para.ini"), " 60 \r\n 1 \r\n");
  EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"para.ini"});
}

TEST_F(ParametersRunTest, FailedWriteReportsFalseAndLeavesNothingBehind) {
  fs::create_directory("para.ini");  // cannot be replaced by a file
  // A directory with something in it cannot be cleared by a plain remove, and the content shows
  // afterwards that nobody tried harder.
  writeFile("para.ini/keep", "old");
  EXPECT_FALSE(writeParameters(core));
  EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"para.ini"});
  EXPECT_EQ(contentOf("para.ini/keep"), "old");
}

// A failed save must not hold the program open: run() still returns 0 once the box has been shown.
TEST_F(ParametersRunTest, QuitWithAFailedWriteShowsTheSaveBoxAndStillEnds) {
  fs::create_directory("para.ini");
  host.command("BUTTON2_ON");
  EXPECT_EQ(trainer.run(), 0);
  ASSERT_EQ(host.boxes().size(), 2u);  // farewell, then the save failure
  const Box& box = host.boxes()[1];
  EXPECT_EQ(box.caption, "save data");
  EXPECT_EQ(box.text, sj("保存できません"));
  EXPECT_EQ(box.buttons, ButtonSet::Ok);
  EXPECT_EQ(box.icon, BoxIcon::None);
}

}  // namespace
}  // namespace tambril::testing
