// The WAV writer and the tambril-render program, run as built.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "morse/offline_render.h"
#include "morse/wav_writer.h"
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

// Reads a 16-bit mono PCM file, checking every header field on the way.
Wav readWav(const fs::path& path) {
  const std::string b = readBytes(path);
  Wav w;
  EXPECT_GE(b.size(), 44u);
  if (b.size() < 44) return w;
  EXPECT_EQ(b.substr(0, 4), "RIFF");
  EXPECT_EQ(le(b, 4, 4), b.size() - 8);
  EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(le(b, 16, 4), 16u);
  EXPECT_EQ(le(b, 20, 2), 1u) << "PCM";
  EXPECT_EQ(le(b, 22, 2), 1u) << "mono";
  w.rate = static_cast<int>(le(b, 24, 4));
  EXPECT_EQ(le(b, 28, 4), static_cast<uint32_t>(w.rate) * 2);
  EXPECT_EQ(le(b, 32, 2), 2u);
  EXPECT_EQ(le(b, 34, 2), 16u);
  EXPECT_EQ(b.substr(36, 4), "data");
  EXPECT_EQ(le(b, 40, 4), b.size() - 44);
  for (size_t at = 44; at + 1 < b.size(); at += 2) w.samples.push_back(static_cast<int16_t>(le(b, at, 2)));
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
  // Runs the program with arguments already quoted for the shell.
  Result run(const std::string& arguments) {
    const std::string command = std::string(TAMBRIL_BUILD_DIR) + "/tambril-render " + arguments + " >" +
                                (dir / "stdout").string() + " 2>" + (dir / "stderr").string();
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readBytes(dir / "stdout"), readBytes(dir / "stderr")};
  }
  std::string out(const char* name) { return "'" + (dir / name).string() + "'"; }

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
  s.language = 2;
  s.signals = true;
  const Wav b = readWav(dir / "b.wav");
  EXPECT_EQ(b.rate, 8000);
  EXPECT_EQ(b.samples, testing::renderToVector(text::sjis("ｲﾛﾊ"), s));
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

TEST_F(RenderTool, RefusesBadArgumentsWithOneLineAndStatusTwo) {
  const std::vector<std::string> bad = {
      "",                               // nothing at all
      "TEXT",                           // no output
      "-o " + out("x.wav"),             // no text
      "-o " + out("x.wav") + " A B",    // two texts
      "-o " + out("x.wav") + " -f " + out("missing.txt"),
      "-o " + out("x.wav") + " -f " + out("missing.txt") + " A",
      "-o " + out("x.wav") + " -f " + out(""),  // a directory
      "--speed 3 -o " + out("x.wav") + " A",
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
      "-o " + out("x.wav") + " \"$(printf '\\377\\376')\"",  // not UTF-8
      "-o " + out("no/such/dir/x.wav") + " A",
      "--tempo 1 -o " + out("x.wav") + " " + std::string(200, '0'),  // 14 hours: beyond a WAV file
      "-o " + out("") + " A",                    // a directory
  };
  for (const std::string& args : bad) {
    const Result r = run(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.err.rfind("tambril-render: ", 0), 0u) << args << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
    EXPECT_FALSE(fs::exists(dir / "x.wav")) << args;
  }
}

TEST_F(RenderTool, HelpGoesToStandardOutput) {
  const Result r = run("--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("usage: tambril-render", 0), 0u);
  EXPECT_TRUE(r.err.empty());
}

TEST(WavWriter, WritesLittleEndianSamplesAndPatchesTheSizes) {
  const fs::path path = fs::temp_directory_path() / ("tambril-wav-" + std::to_string(getpid()) + ".wav");
  WavWriter wav;
  ASSERT_TRUE(wav.open(path.string(), 22050));
  const int16_t first[] = {0, 1, -2};
  const int16_t second[] = {32767, -32768};
  ASSERT_TRUE(wav.write(first, 3));
  ASSERT_TRUE(wav.write(second, 2));
  EXPECT_EQ(wav.samplesWritten(), 5u);
  ASSERT_TRUE(wav.finish());
  const Wav back = readWav(path);
  EXPECT_EQ(back.rate, 22050);
  EXPECT_EQ(back.samples, (std::vector<int16_t>{0, 1, -2, 32767, -32768}));
  EXPECT_EQ(readBytes(path).substr(44, 4), std::string("\x00\x00\x01\x00", 4));
  fs::remove(path);

  WavWriter nowhere;
  EXPECT_FALSE(nowhere.open((fs::temp_directory_path() / "no-such-dir" / "x.wav").string(), 48000));
  EXPECT_FALSE(nowhere.error().empty());
  EXPECT_FALSE(nowhere.write(first, 3));
}

}  // namespace
}  // namespace tambril::morse
