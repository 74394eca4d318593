// What a path leads to when the program writes it, the temporary file of a replacement, the
// clean-up after killed writers, and the mode of a new file.
#include "text/file_writing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ended_process.h"

namespace tambril::text {
namespace {

namespace fs = std::filesystem;
using tambril::testing::endedProcess;

constexpr uid_t kOtherUser = 4242;  // nobody on this machine: made up

class FileWritingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tambril-file-writing-" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::vector<std::string> names(const fs::path& folder) const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  // Gives a link (not what it leads to) or a folder to another user; false where we may not.
  static bool giveAway(const fs::path& path) { return lchown(path.c_str(), kOtherUser, kOtherUser) == 0; }
  fs::path dir;
};

TEST_F(FileWritingTest, ALinkIsFollowedOnlyWhereItAndItsFolderAreOursOrRoots) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a link to another user needs root";
  struct Case {
    const char* name;
    std::function<void(const fs::path& d)> make;  // makes d/out
    const char* leadsTo;                          // in d; nullptr: refused
    const char* problem;
  };
  const Case cases[] = {
      {"our link to a file", [](const fs::path& d) { fs::create_symlink("real", d / "out"); }, "real", ""},
      {"our chain to a file not there yet",
       [](const fs::path& d) {
         fs::create_symlink("next", d / "out");
         fs::create_symlink("real", d / "next");
       },
       "real", ""},
      {"no link", [](const fs::path&) {}, "out", ""},
      {"a link of another user's",
       [](const fs::path& d) {
         fs::create_symlink("real", d / "out");
         ASSERT_TRUE(giveAway(d / "out"));
       },
       nullptr, "belongs to another user"},
      {"another user's link further along the chain",
       [](const fs::path& d) {
         fs::create_symlink("next", d / "out");
         fs::create_symlink("real", d / "next");
         ASSERT_TRUE(giveAway(d / "next"));
       },
       nullptr, "belongs to another user"},
      {"our link in a folder of another user's",
       [](const fs::path& d) {
         fs::create_symlink("real", d / "out");
         ASSERT_TRUE(giveAway(d));
       },
       nullptr, "in a folder of another user's"},
      {"a loop", [](const fs::path& d) { fs::create_symlink("out", d / "out"); }, nullptr,
       "Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path d = dir / "case";
    fs::create_directory(d);
    c.make(d);
    const LinkTarget target = followLinks(d / "out");
    if (c.leadsTo) {
      EXPECT_EQ(target.path, d / c.leadsTo);
      EXPECT_EQ(target.problem, "");
    } else {
      EXPECT_TRUE(target.path.empty());
      EXPECT_NE(target.problem.find(c.problem), std::string::npos) << target.problem;
      EXPECT_NE(target.problem.find(d.string()), std::string::npos) << "names the link: " << target.problem;
    }
    fs::remove_all(d);
  }
}

TEST_F(FileWritingTest, ATemporaryIsNeverAFileThatWasThere) {
  const fs::path target = dir / "out.wav";
  const std::string mine = ".out.wav." + std::to_string(getpid());
  // A file planted under the name we would take, and a link there to a file it wants written.
  { std::ofstream(dir / (mine + ".tmp")) << "PLANTED"; }
  fs::create_symlink("victim", dir / (mine + "-1.tmp"));
  const Temporary t = createTemporary(target, true);
  ASSERT_GE(t.fd, 0) << std::strerror(t.error);
  EXPECT_EQ(t.path, dir / (mine + "-2.tmp"));
  struct stat st {};
  ASSERT_EQ(fstat(t.fd, &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(st.st_size, 0);
  close(t.fd);
  EXPECT_FALSE(fs::exists(dir / "victim"));
  std::ifstream planted(dir / (mine + ".tmp"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(planted), {}), "PLANTED");

  const Temporary plain = createTemporary("para.ini", false);  // a bare name: the current folder
  ASSERT_GE(plain.fd, 0);
  EXPECT_EQ(plain.path, "para.ini." + std::to_string(getpid()) + ".tmp");
  close(plain.fd);
  fs::remove(plain.path);
}

TEST_F(FileWritingTest, OnlyOurOwnTemporariesOfEndedProcessesAreRemoved) {
  const std::string ended = std::to_string(endedProcess());
  const std::vector<std::string> removed = {".out.wav." + ended + ".tmp", ".out.wav." + ended + "-3.tmp"};
  std::vector<std::string> kept = {
      ".out.wav.1.tmp",               // init is alive
      "out.wav." + ended + ".tmp",    // not hidden: another kind's
      ".other.wav." + ended + ".tmp",  // another file's
      ".out.wav." + ended + "-x.tmp", ".out.wav." + ended + ".tmp.old", ".out.wav.-5.tmp", "out.wav",
  };
  for (const std::string& name : removed) std::ofstream(dir / name) << "x";
  for (const std::string& name : kept) std::ofstream(dir / name) << "x";
  // A link and a folder under a stale name stay; so does a file of another user's.
  const std::string link = ".out.wav." + ended + "-7.tmp", folder = ".out.wav." + ended + "-8.tmp";
  fs::create_symlink("out.wav", dir / link);
  fs::create_directory(dir / folder);
  kept.insert(kept.end(), {link, folder});
  const std::string theirs = ".out.wav." + ended + "-9.tmp";
  std::ofstream(dir / theirs) << "x";
  if (geteuid() == 0 && chown((dir / theirs).c_str(), kOtherUser, kOtherUser) == 0) kept.push_back(theirs);
  else fs::remove(dir / theirs);

  removeStaleTemporaries(dir / "out.wav", true);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(names(dir), kept);
}

TEST(NewFileMode, FollowsTheUmaskAndLeavesItAsItWas) {
  const mode_t before = umask(022);
  for (const auto& [mask, mode] : {std::pair<mode_t, mode_t>{022, 0644}, {027, 0640}, {0, 0666}, {0777, 0}}) {
    umask(mask);
    EXPECT_EQ(newFileMode(), mode) << std::oct << mask;
    EXPECT_EQ(umask(mask), mask) << "changed";
  }
  umask(before);
}

}  // namespace
}  // namespace tambril::text
