// The tambril-render program, run as built.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "morse/offline_render.h"
#include "pcm_analysis.h"
#include "text/sjis.h"

namespace tambril::morse {
namespace {

namespace fs = std::filesystem;

struct Wav {
  int rate = 0;
  std::vector<int16_t> samples;
};

uint32_t le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a 16-bit mono PCM WAV file, checking every header field on the way: the chunks in
// order, any before the format or the data skipped (a placeholder for RF64 sizes); a streamed
// header carries the largest sizes in place of the real ones.
Wav readWav(const fs::path& path, bool streamed = false) {
  const std::string b = readBytes(path);
  Wav w;
  EXPECT_GE(b.size(), 44u);
  if (b.size() < 44) return w;
  EXPECT_EQ(b.substr(0, 4), "RIFF");
  EXPECT_EQ(le(b, 4, 4), streamed ? 0xFFFFFFFFu : b.size() - 8);
  EXPECT_EQ(b.substr(8, 4), "WAVE");
  size_t at = 12;
  auto chunk = [&](const char* id) {
    while (at + 8 <= b.size() && b.substr(at, 4) != id) at += 8 + le(b, at + 4, 4);
    EXPECT_LE(at + 8, b.size()) << "no " << id << " chunk";
    return at + 8 <= b.size();
  };
  if (!chunk("fmt ")) return w;
  // Plain PCM, or the extensible form (as RF64 writes it) whose sub-format is PCM.
  const uint32_t fmtSize = le(b, at + 4, 4);
  EXPECT_TRUE(fmtSize == 16 || fmtSize == 40) << fmtSize;
  EXPECT_EQ(le(b, at + 8, 2), fmtSize == 16 ? 1u : 0xFFFEu);
  if (fmtSize == 40) {
    EXPECT_EQ(le(b, at + 32, 2), 1u) << "PCM";
  }
  EXPECT_EQ(le(b, at + 10, 2), 1u) << "mono";
  w.rate = static_cast<int>(le(b, at + 12, 4));
  EXPECT_EQ(le(b, at + 16, 4), static_cast<uint32_t>(w.rate) * 2);
  EXPECT_EQ(le(b, at + 20, 2), 2u);
  EXPECT_EQ(le(b, at + 22, 2), 16u);
  at += 8 + fmtSize;
  if (!chunk("data")) return w;
  EXPECT_EQ(le(b, at + 4, 4), streamed ? 0xFFFFFFFFu : b.size() - at - 8);
  for (at += 8; at + 1 < b.size(); at += 2) w.samples.push_back(static_cast<int16_t>(le(b, at, 2)));
  return w;
}

class RenderTool : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tambril-render-test-" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  struct Result {
    int status;
    std::string out, err;
  };
  // Runs a shell command, its standard error kept.
  Result shell(const std::string& command) {
    const std::string full = "(" + command + ") 2>" + (dir / "stderr").string();
    const int raw = std::system(full.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readBytes(dir / "stdout"), readBytes(dir / "stderr")};
  }
  // Runs the program with arguments already quoted for the shell.
  Result run(const std::string& arguments) { return shell(program() + " " + arguments + " >" + (dir / "stdout").string()); }
  static std::string program() { return std::string(TAMBRIL_BUILD_DIR) + "/tambril-render"; }
  std::string out(const char* name) { return "'" + (dir / name).string() + "'"; }
  // A render of minutes to `name`, sent `signal` as soon as its temporary file is there.
  Result interruptedRender(const std::string& name, int signal) {
    const std::string started = "ls -A " + out("") + " | grep -q '^[.]" + name + "'";
    return shell(program() + " --rate 8000 --tempo 20 -o " + out(name.c_str()) + " " + std::string(3000, '0') +
                 " & pid=$!; until " + started + "; do sleep 0.01; done; kill -" + std::to_string(signal) +
                 " $pid; wait $pid");
  }

  fs::path dir;
};

TEST_F(RenderTool, WritesWhatARunPlays) {
  ASSERT_EQ(run("-o " + out("a.wav") + " 'cq de'").status, 0);
  const Wav wav = readWav(dir / "a.wav");
  EXPECT_EQ(wav.rate, 48000);
  EXPECT_EQ(wav.samples, testing::renderToVector("cq de", RenderSettings{}));
  // C 14 units, Q 16, the blank 4, D 10, E 4, at 12/140 s each; the sound starts a few frames in.
  EXPECT_NEAR(static_cast<double>(wav.samples.size()), 48 * 4114.2857, 300);
  EXPECT_NEAR(notesSeconds("cq de", RenderSettings{}), 48 * 12.0 / 140, 1e-9);

  ASSERT_EQ(run("--tempo 60 --tone 25 --rate 8000 --language 2 --signals -o " + out("b.wav") + " 'ｲﾛﾊ'").status, 0);
  RenderSettings s;
  s.tempo = 60;
  s.toneNote = 25;
  s.sampleRate = 8000;
  s.language = kJapanese;
  s.signals = true;
  const Wav b = readWav(dir / "b.wav");
  EXPECT_EQ(b.rate, 8000);
  EXPECT_EQ(b.samples, testing::renderToVector(text::sjis("ｲﾛﾊ"), s));
}

TEST_F(RenderTool, PlaysTheToneShapeEffectiveSpeedAndBandItIsGiven) {
  RenderSettings s;
  s.effectiveTempo = 100;
  s.tone = {amplitudeForLoudness(0.5), 0.008};
  s.band.snrDb = 10.5;
  s.band.fading = BandSettings::Fading{40, 0.3};
  s.band.secondStation = BandSettings::SecondStation{};
  s.band.staticCrashes = true;
  s.band.seed = 18446744073709551615u;
  ASSERT_EQ(run("--effective-tempo 100 --volume 50 --rise 8 --snr 10.5 --qsb 40,0.3 --qrm --qrn "
                "--seed 18446744073709551615 -o " + out("a.wav") + " 'cq de'").status, 0);
  EXPECT_EQ(readWav(dir / "a.wav").samples, testing::renderToVector("cq de", s));
  // The defaults, given, change nothing.
  ASSERT_EQ(run("--effective-tempo 140 --volume 100 --rise 5 --seed 1 -o " + out("b.wav") + " 'cq de'").status, 0);
  EXPECT_EQ(readWav(dir / "b.wav").samples, testing::renderToVector("cq de", RenderSettings{}));
}

TEST_F(RenderTool, PlaysTheSoundOptionsWithTheSeedsTones) {
  RenderSettings s;
  s.signals = true;
  s.sound = {.rampStepWpm = 3, .rampEveryWords = 1, .randomTone = SoundOptions::RandomTone::PerGroup,
             .toneLowHz = 400, .toneHighHz = 1200, .extraWordUnits = 7};
  s.band.seed = 5;
  auto rendered = [&](uint64_t seed) {
    std::vector<int16_t> pcm;
    TextRenderer renderer(s, [&](const int16_t* p, size_t n) { return pcm.insert(pcm.end(), p, p + n), true; },
                          Random(seed));
    renderer.play("cq cq de ja1zzz k");
    renderer.finish();
    return pcm;
  };
  ASSERT_EQ(run("--signals --ramp 3,1 --random-tone group --tone-band 400,1200 --word-space 7 --seed 5 -o " +
                out("a.wav") + " 'cq cq de ja1zzz k'").status, 0);
  const std::vector<int16_t> file = readWav(dir / "a.wav").samples;
  EXPECT_EQ(file, rendered(5));
  EXPECT_NE(file, rendered(6)) << "the seed draws the tones";
  // The notes' length follows the ramp and the wider gaps (the file adds a few frames of lead-in).
  EXPECT_NEAR(static_cast<double>(file.size()), notesSeconds("cq cq de ja1zzz k", s) * 48000, 300);
  EXPECT_GT(std::abs(notesSeconds("cq cq de ja1zzz k", s) - notesSeconds("cq cq de ja1zzz k", RenderSettings{.signals = true})), 1);
}

TEST_F(RenderTool, KanaFormsAndLetterCaseSoundAlike) {
  struct Same { const char* a; const char* b; };
  for (const Same& same : {Same{"ｲﾛﾊ", "イロハ"}, Same{"ｲﾛﾊ", "いろは"}, Same{"ｶﾞ", "ガ"},
                           Same{"CQ 73", "cq 73"}, Same{"AB", "ＡＢ"}}) {
    ASSERT_EQ(run("--language 2 -o " + out("a.wav") + " '" + same.a + "'").status, 0);
    ASSERT_EQ(run("--language 2 -o " + out("b.wav") + " '" + same.b + "'").status, 0);
    const Wav a = readWav(dir / "a.wav"), b = readWav(dir / "b.wav");
    EXPECT_FALSE(a.samples.empty()) << same.a;
    EXPECT_EQ(a.samples, b.samples) << same.a << " / " << same.b;
  }
}

TEST_F(RenderTool, ReadsShiftJisOrUtf8Files) {
  ASSERT_EQ(run("-o " + out("ref.wav") + " 'CQ DE ｲﾛﾊ'").status, 0);
  const Wav reference = readWav(dir / "ref.wav");
  struct File { const char* name; std::string bytes; };
  for (const File& f : {File{"sjis.txt", "CQ\r\nDE " + text::sjis("ｲﾛﾊ") + "\r\n"},
                        File{"utf8.txt", "CQ\nDE イロハ\n"}}) {
    std::ofstream(dir / f.name, std::ios::binary) << f.bytes;
    ASSERT_EQ(run("-o " + out("f.wav") + " -f " + out(f.name)).status, 0) << f.name;
    EXPECT_EQ(readWav(dir / "f.wav").samples, reference.samples) << f.name;
  }
}

TEST_F(RenderTool, PlaysWhatTheTrainerPlays) {
  // A double-byte character is one character without a code: it sounds nothing, and its second
  // byte (漢 is 8A BF) is no ｿ.
  ASSERT_EQ(run("--language 2 -o " + out("kanji.wav") + " 'E漢E'").status, 0);
  ASSERT_EQ(run("--language 2 -o " + out("plain.wav") + " 'EE'").status, 0);
  EXPECT_EQ(readWav(dir / "kanji.wav").samples, readWav(dir / "plain.wav").samples);

  ASSERT_EQ(run("--language 2 -o " + out("ref.wav") + " 'CQ ﾈｺ ﾉｺ'").status, 0);
  const Wav reference = readWav(dir / "ref.wav");
  struct File { const char* name; std::string bytes; };
  for (const File& f : {File{"bom.txt", "\xEF\xBB\xBF" "CQ ねこ\nのこ\n"},
                        File{"sjis_valid_utf8.txt", "CQ \xC8\xBA\r\n\xC9\xBA"},  // ﾈｺ, ﾉｺ
                        File{"nul_and_ctrl_z.txt", std::string("CQ \xC8\xBA\0\r\n\xC9\xBA\x1A", 11)}}) {
    std::ofstream(dir / f.name, std::ios::binary) << f.bytes;
    ASSERT_EQ(run("--language 2 -o " + out("f.wav") + " -f " + out(f.name)).status, 0) << f.name;
    EXPECT_EQ(readWav(dir / "f.wav").samples, reference.samples) << f.name;
  }
  // From a pipe, read once.
  const Result piped = shell("cat " + out("bom.txt") + " | " + program() + " --language 2 -o " + out("p.wav") + " -f /dev/stdin");
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(readWav(dir / "p.wav").samples, reference.samples);
}

TEST_F(RenderTool, StandardOutputAndPipesGetAStreamedHeader) {
  ASSERT_EQ(run("-o " + out("ref.wav") + " 'CQ'").status, 0);
  const Wav reference = readWav(dir / "ref.wav");
  // Into a pipe: streamed sizes.
  Result r = shell(program() + " -o - 'CQ' | cat >" + out("piped.wav"));
  EXPECT_EQ(readWav(dir / "piped.wav", true).samples, reference.samples) << r.err;
  // A link to standard output, like /dev/stdout (not that one: a faulty build must not harm it).
  fs::create_symlink("/proc/self/fd/1", dir / "stdout-link");
  r = shell(program() + " -o " + out("stdout-link") + " 'CQ' | cat >" + out("link.wav"));
  EXPECT_EQ(readWav(dir / "link.wav", true).samples, reference.samples) << r.err;
  // Standard output on a file of its own: the sizes are set.
  ASSERT_EQ(shell(program() + " -o - 'CQ' >" + out("redirected.wav")).status, 0);
  EXPECT_EQ(readWav(dir / "redirected.wav").samples, reference.samples);
  // A FIFO is written as it is and stays.
  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  r = shell(program() + " -o " + out("fifo") + " 'CQ' & cat " + out("fifo") + " >" + out("fifo.wav") + "; wait $!");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readWav(dir / "fifo.wav", true).samples, reference.samples);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_symlink(dir / "stdout-link"));
}

TEST_F(RenderTool, AFailedWriteRemovesNothingItDidNotCreate) {
  // A device that refuses every byte, and a pipe whose reader is gone.
  const fs::path full = dir / "full";
  if (mknod(full.c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0) GTEST_SKIP() << "mknod needs root";
  Result r = run("-o " + out("full") + " 'CQ CQ CQ'");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::is_character_file(full));

  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  r = shell(program() + " -o " + out("fifo") + " 'CQ CQ CQ' & head -c 10 " + out("fifo") + " >/dev/null; wait $!");
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(fs::is_fifo(fifo));

  // A regular file too large for the file size limit keeps its old content, and no temporary
  // file is left beside it.
  std::ofstream(dir / "old.wav", std::ios::binary) << "OLD";
  r = shell("ulimit -f 8; exec " + program() + " -o " + out("old.wav") + " 'CQ CQ CQ'");
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
  EXPECT_TRUE(readBytes(dir / "old.wav") == "OLD");
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"fifo", "full", "old.wav", "stderr", "stdout"}));
}

// Every format's encoder is held to every write it makes: the library's MP3 and Vorbis paths
// carry on after a failed write and would report the whole count.
TEST_F(RenderTool, EveryFormatReportsAFailedWriteAndKeepsWhatWasThere) {
  struct Way {
    const char* name;
    std::function<void(const fs::path&)> make;  // what stands at the output's name before
    const char* prefix;                          // of the command, before the program
    const char* suffix;                          // after it
    const char* reason;
    fs::file_type stays;
  };
  const Way ways[] = {
      {"a full device through a link", [](const fs::path& p) { fs::create_symlink("/dev/full", p); }, "exec ", "",
       "No space left on device", fs::file_type::symlink},
      {"the file size limit", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << "OLD"; }, "ulimit -f 4; exec ",
       "", "File too large", fs::file_type::regular},
      {"a pipe closed early", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "",
       " & head -c 100 OUT >/dev/null; wait $!", "Broken pipe", fs::file_type::fifo},
  };
  const std::string text = " '" + std::string(200, 'E') + "'";
  for (const char* extension : {"wav", "flac", "ogg", "opus", "mp3"}) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(way.name) + ", ." + extension);
      const fs::path output = dir / (std::string("out.") + extension);
      way.make(output);
      std::string suffix = way.suffix;
      if (const size_t at = suffix.find("OUT"); at != std::string::npos) suffix.replace(at, 3, "'" + output.string() + "'");
      const Result r = shell(way.prefix + program() + " -o '" + output.string() + "'" + text + suffix);
      EXPECT_EQ(r.status, 2);
      EXPECT_NE(r.err.find(way.reason), std::string::npos) << r.err;
      EXPECT_EQ(fs::symlink_status(output).type(), way.stays);
      if (way.stays == fs::file_type::regular) {
        EXPECT_EQ(readBytes(output), "OLD");
      }
      for (const fs::directory_entry& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path() << " left behind";
      fs::remove(output);
    }
  }
}

TEST_F(RenderTool, TheExtensionChoosesTheFormat) {
  struct Case {
    const char* name;
    std::string magic;  // at the start of the file
    std::string inside;  // within its first bytes
  };
  const Case cases[] = {{"a.flac", "fLaC", ""},           {"b.FLAC", "fLaC", ""},
                        {"c.ogg", "OggS", "vorbis"},      {"d.Oga", "OggS", "vorbis"},
                        {"e.opus", "OggS", "OpusHead"},   {"f.mp3", "", ""},
                        {"g.WAV", "RIFF", "WAVE"}};
  for (const Case& c : cases) {
    ASSERT_EQ(run("-o " + out(c.name) + " 'CQ'").status, 0) << c.name;
    const std::string b = readBytes(dir / c.name).substr(0, 200);
    EXPECT_EQ(b.rfind(c.magic, 0), 0u) << c.name;
    EXPECT_NE(b.find(c.inside), std::string::npos) << c.name;
  }
  // An MPEG audio frame begins with eleven set bits.
  const std::string mp3 = readBytes(dir / "f.mp3");
  ASSERT_GE(mp3.size(), 2u);
  EXPECT_TRUE((static_cast<unsigned char>(mp3[0]) == 0xFF && (static_cast<unsigned char>(mp3[1]) & 0xE0) == 0xE0) ||
              mp3.rfind("ID3", 0) == 0);
}

// Beyond 4 GB a WAV file becomes RF64: a long text is written until the disk (here a size
// limit) takes no more, never refused before.
TEST_F(RenderTool, ALongTextIsNotRefused) {
  const Result r = shell("ulimit -f 64; exec " + program() + " --tempo 1 --rate 8000 -o " + out("long.wav") + " " +
                         std::string(200, '0'));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "only the stderr file";
}

TEST_F(RenderTool, ReplacesAFileWholeAndWritesThroughALink) {
  std::ofstream(dir / "target.wav", std::ios::binary) << "OLD";
  fs::permissions(dir / "target.wav", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("target.wav", dir / "link.wav");
  ASSERT_EQ(run("-o " + out("link.wav") + " 'E'").status, 0);
  EXPECT_TRUE(fs::is_symlink(dir / "link.wav"));
  EXPECT_EQ(readWav(dir / "target.wav").samples, testing::renderToVector("E", RenderSettings{}));
  EXPECT_EQ(fs::status(dir / "target.wav").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // A link whose file does not exist yet makes that file, and stays a link.
  fs::create_symlink("new.wav", dir / "dangling.wav");
  ASSERT_EQ(run("-o " + out("dangling.wav") + " 'E'").status, 0);
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.wav"));
  EXPECT_TRUE(fs::is_regular_file(dir / "new.wav"));
}

// Root writing into a shared folder (world-writable, sticky) where another user has made the
// output's name a link to a file only root may write: the link is not followed. Nor is a loop
// replaced as if it were a file.
TEST_F(RenderTool, ALinkOfAnotherUsersOrALoopIsRefusedAndLeftAsItIs) {
  if (geteuid() != 0) GTEST_SKIP() << "planting another user's link needs root";
  const fs::path shared = dir / "shared";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  std::ofstream(dir / "secret", std::ios::binary) << "SECRET";
  fs::permissions(dir / "secret", fs::perms::owner_read | fs::perms::owner_write);
  struct Case {
    const char* name;
    const char* linkTo;
    bool planted;
    const char* message;
  };
  const Case cases[] = {
      {"out.wav", "../secret", true, "belongs to another user; it is not followed"},
      {"out.mp3", "../secret", true, "belongs to another user; it is not followed"},
      {"pipe.wav", "/dev/null", true, "belongs to another user; it is not followed"},  // a device too
      {"loop.wav", "loop.wav", false, "Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path link = shared / c.name;
    fs::create_symlink(c.linkTo, link);
    if (c.planted) {
      ASSERT_EQ(lchown(link.c_str(), 4242, 4242), 0);
    }
    const Result r = run("-o '" + link.string() + "' 'CQ'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), c.linkTo);
  }
  EXPECT_EQ(readBytes(dir / "secret"), "SECRET");
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(shared)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names.size(), std::size(cases)) << "a temporary file was left";
}

// A render killed outright cannot remove its temporary file; the next one to the same file does.
TEST_F(RenderTool, TheNextRunRemovesWhatAKilledOneLeft) {
  EXPECT_EQ(interruptedRender("long.wav", SIGKILL).status, 128 + SIGKILL);
  ASSERT_EQ(shell("ls -A " + out("") + " | grep -q '^[.]long.wav'").status, 0) << "the killed run left nothing";
  std::ofstream(dir / ".long.wav.1.tmp") << "init's";  // a living process's: kept
  ASSERT_EQ(run("-o " + out("long.wav") + " E").status, 0);
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".long.wav.1.tmp", "long.wav", "stderr", "stdout"}));
}

TEST_F(RenderTool, KeepsAFilesOwnerAndProtectionAndLeavesNothingWhenInterrupted) {
  const std::string hidden = "ls -A " + out("") + " | grep -q '^[.]'";
  // Interrupted while writing: the temporary file goes with the program.
  Result r = interruptedRender("long.wav", SIGTERM);
  EXPECT_EQ(r.status, 128 + SIGTERM);
  EXPECT_NE(shell(hidden).status, 0) << "a temporary file was left behind";
  EXPECT_FALSE(fs::exists(dir / "long.wav"));

  if (::geteuid() != 0) GTEST_SKIP() << "the owner and the protection need root to set up";
  // Replaced by root, a user's file stays theirs.
  std::ofstream(dir / "theirs.wav", std::ios::binary) << "OLD";
  ASSERT_EQ(::chown((dir / "theirs.wav").c_str(), 65534, 65534), 0);
  ASSERT_EQ(run("-o " + out("theirs.wav") + " 'E'").status, 0);
  struct stat st;
  ASSERT_EQ(::stat((dir / "theirs.wav").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  // A file its user may not write is refused, as a shell's redirection refuses it.
  fs::permissions(dir, fs::perms::all);
  std::ofstream(dir / "kept.wav", std::ios::binary) << "OLD";
  ASSERT_EQ(::chown((dir / "kept.wav").c_str(), 65534, 65534), 0);
  fs::permissions(dir / "kept.wav", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  r = shell("setpriv --reuid=65534 --regid=65534 --clear-groups " + program() + " -o " + out("kept.wav") + " 'E'");
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find("Permission denied"), std::string::npos) << r.err;
  EXPECT_TRUE(readBytes(dir / "kept.wav") == "OLD");
}

TEST_F(RenderTool, RefusesBadArgumentsWithOneLineAndStatusTwo) {
  const std::vector<std::string> bad = {
      "",                               // nothing at all
      "TEXT",                           // no output
      "-o " + out("x.wav"),             // no text
      "-o " + out("x.wav") + " A B",    // two texts
      "-o " + out("x.wav") + " -o " + out("x.mp3") + " A",  // two outputs
      "-o " + out("x.wav") + " -f " + out("utf16.txt") + " -f " + out("mixed.txt"),
      "-o " + out("x.wav") + " -f " + out("missing.txt"),
      "-o " + out("x.wav") + " -f " + out("missing.txt") + " A",
      "-o " + out("x.wav") + " -f " + out(""),  // a directory
      "--speed 3 -o " + out("x.wav") + " A",
      "\"$(printf -- '--x\\ny')\" -o " + out("x.wav") + " A",  // a line break in an option
      "--tempo \"$(printf '1\\n2')\" -o " + out("x.wav") + " A",
      "-o " + out("x.wav") + " A --tempo",
      "--tempo 0 -o " + out("x.wav") + " A",
      "--tempo 1001 -o " + out("x.wav") + " A",
      "--tempo 14x -o " + out("x.wav") + " A",
      "--tempo '' -o " + out("x.wav") + " A",
      "--tone 0 -o " + out("x.wav") + " A",
      "--tone 121 -o " + out("x.wav") + " A",
      "--language 3 -o " + out("x.wav") + " A",
      "--rate 7999 -o " + out("x.wav") + " A",
      "--rate 192001 -o " + out("x.wav") + " A",
      "--effective-tempo 0 -o " + out("x.wav") + " A",
      "--tempo 100 --effective-tempo 101 -o " + out("x.wav") + " A",
      "--volume 101 -o " + out("x.wav") + " A",
      "--volume -1 -o " + out("x.wav") + " A",
      "--rise 1.9 -o " + out("x.wav") + " A",
      "--rise 10.5 -o " + out("x.wav") + " A",
      "--rise 5ms -o " + out("x.wav") + " A",
      "--snr nan -o " + out("x.wav") + " A",
      "--snr inf -o " + out("x.wav") + " A",
      "--snr 1e1 -o " + out("x.wav") + " A",
      "--snr -11 -o " + out("x.wav") + " A",
      "--snr -o " + out("x.wav") + " A",
      "--qsb 50 -o " + out("x.wav") + " A",
      "--qsb 50,0 -o " + out("x.wav") + " A",
      "--qsb 101,1 -o " + out("x.wav") + " A",
      "--qsb ,1 -o " + out("x.wav") + " A",
      "--qsb 50,1,2 -o " + out("x.wav") + " A",
      "--ramp 2 -o " + out("x.wav") + " A",
      "--ramp 11,5 -o " + out("x.wav") + " A",
      "--ramp 2,0 -o " + out("x.wav") + " A",
      "--random-tone word -o " + out("x.wav") + " A",
      "--tone-band 199,900 -o " + out("x.wav") + " A",
      "--tone-band 500 -o " + out("x.wav") + " A",
      "--word-space 0 -o " + out("x.wav") + " A",
      "--seed -1 -o " + out("x.wav") + " A",
      "--seed 18446744073709551616 -o " + out("x.wav") + " A",
      "--seed \"$(printf '1\\n2')\" -o " + out("x.wav") + " A",
      "-o " + out("x.wav") + " \"$(printf '\\377\\376')\"",  // not UTF-8
      "-o " + out("no/such/dir/x.wav") + " A",
      "-o " + out("x.txt") + " A",                // no kind of audio file
      "-o " + out("x.WAV.part") + " A",
      "--rate 44100 -o " + out("x.opus") + " A",  // a rate Opus does not take
      "--rate 96000 -o " + out("x.mp3") + " A",
      "-o " + out("") + " A",                    // a directory
      "-o " + out("x.wav") + " -f " + out("utf16.txt"),
      "-o " + out("x.wav") + " -f " + out("binary.txt"),
      "-o " + out("x.wav") + " -f " + out("mixed.txt"),
  };
  std::ofstream(dir / "utf16.txt", std::ios::binary) << std::string("C\0Q\0\r\0\n\0D\0E\0\r\0\n\0", 16);
  std::ofstream(dir / "binary.txt", std::ios::binary) << std::string(300, '\x02');
  std::ofstream(dir / "mixed.txt", std::ios::binary) << "アイウ\r\n" + text::sjis("ﾃﾞﾝﾜ\r\n");
  for (const std::string& args : bad) {
    const Result r = run(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.err.rfind("tambril-render: ", 0), 0u) << args << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
    for (const char* name : {"x.wav", "x.txt", "x.WAV.part", "x.opus", "x.mp3"})
      EXPECT_FALSE(fs::exists(dir / name)) << args;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 5) << args << ": a file left";
  }
}

TEST_F(RenderTool, HelpGoesToStandardOutput) {
  const Result r = run("--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("usage: tambril-render", 0), 0u);
  EXPECT_TRUE(r.err.empty());
  // Help that could not be written is no success (the redirection only writes into the device).
  EXPECT_NE(shell(program() + " --help >/dev/full").status, 0);
}

}  // namespace
}  // namespace tambril::morse
