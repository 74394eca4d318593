// The audio file writer: each format read back through the library, and the refusals.

#include "audiofile/audio_file_writer.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace tambril::audiofile {
namespace {

namespace fs = std::filesystem;

// Gives each test a scratch directory named after the process id, so that two runs at once do not
// share one. TearDown deletes it and compares the descriptor count with the one SetUp took, so a
// writer has to be destroyed inside the test body, before TearDown runs.
class AudioFileWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tambril-audiofile-" + std::to_string(getpid()));
    fs::create_directories(dir);
    descriptors = openDescriptors();
  }
  void TearDown() override {
    fs::remove_all(dir);
    // Finished, refused or dropped unfinished: every writer has closed what it opened.
    EXPECT_EQ(openDescriptors(), descriptors);
  }
  // Listing /proc/self/fd opens a descriptor of its own, which is part of the count. That happens
  // in SetUp and in TearDown alike, so the two numbers still compare.
  static size_t openDescriptors() {
    return static_cast<size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return names;
  }
  fs::path dir;
  size_t descriptors = 0;
};

struct Read {
  // The braces zero the struct: libsndfile wants the format field to be 0 before a file is opened
  // for reading.
  SF_INFO info{};
  std::vector<short> samples;
};

Read readBack(const fs::path& path) {
  Read r;
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &r.info);
  EXPECT_NE(f, nullptr) << path << ": " << sf_strerror(nullptr);
  // EXPECT does not end the function, so a failed open leaves here with no samples and the
  // caller's own checks then fail too.
  if (!f) return r;
  short block[4096];
  // sf_read_short returns the number of samples read and 0 at the end, so a short last block adds
  // only what it holds.
  for (sf_count_t n; (n = sf_read_short(f, block, 4096)) > 0;) r.samples.insert(r.samples.end(), block, block + n);
  sf_close(f);
  return r;
}

// One second of a 700 Hz tone at half scale, written in uneven pieces.
std::vector<int16_t> tone(int rate) {
  std::vector<int16_t> pcm(static_cast<size_t>(rate));
  for (size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = static_cast<int16_t>(std::lround(16384 * std::sin(2 * std::numbers::pi * 700 * i / rate)));
  return pcm;
}

// An empty recording gives 0 instead of a division by zero; its level in dB is then minus
// infinity, which fails the level check.
double rms(const std::vector<short>& s) {
  double sum = 0;
  for (const double v : s) sum += v * v;
  return s.empty() ? 0 : std::sqrt(sum / s.size());
}

TEST_F(AudioFileWriterTest, EachFormatReadsBackAsWritten) {
  struct Case {
    const char* name;
    // Vorbis and Opus both sit in an Ogg container, so this type alone does not tell c.ogg from
    // d.opus.
    int major;
    bool exact;
  };
  const Case cases[] = {{"a.wav", SF_FORMAT_WAVEX, true},     {"b.FLAC", SF_FORMAT_FLAC, true},
                        {"c.ogg", SF_FORMAT_OGG, false},     {"d.opus", SF_FORMAT_OGG, false},
                        {"e.Mp3", SF_FORMAT_MPEG, false}};
  // 48000 is a rate Opus accepts, and a multiple of 1000: the write loop below makes 48 full
  // blocks and does not read past the end of pcm.
  const int rate = 48000;
  const std::vector<int16_t> pcm = tone(rate);
  for (const Case& c : cases) {
    AudioFileWriter out;
    ASSERT_TRUE(out.open((dir / c.name).string(), rate)) << c.name << ": " << out.error();
    EXPECT_FALSE(out.temporaryPath().empty());
    for (size_t at = 0; at < pcm.size(); at += 1000) ASSERT_TRUE(out.write(pcm.data() + at, 1000)) << out.error();
    EXPECT_EQ(out.samplesWritten(), pcm.size());
    ASSERT_TRUE(out.finish()) << c.name << ": " << out.error();
    EXPECT_TRUE(out.temporaryPath().empty());

    const Read back = readBack(dir / c.name);
    // A WAV below 4 GB is RF64 turned back into RIFF, read as the extensible WAV it is.
    EXPECT_EQ(back.info.format & SF_FORMAT_TYPEMASK, c.major) << c.name;
    EXPECT_EQ(back.info.channels, 1) << c.name;
    EXPECT_EQ(back.info.samplerate, rate) << c.name;
    if (c.exact) {
      EXPECT_EQ(back.samples, std::vector<short>(pcm.begin(), pcm.end())) << c.name;
    } else {
      // Lossy: the length within an encoder's frame, the tone's level within 0.5 dB.
      EXPECT_NEAR(static_cast<double>(back.samples.size()), pcm.size(), 2400) << c.name;
      // A sine with a peak of 16384 has an RMS of 16384 / sqrt(2), about 11585, which is 0 dB
      // here. Half a dB either way allows a ratio from about 0.94 to 1.06.
      EXPECT_NEAR(20 * std::log10(rms(back.samples) / (16384 / std::sqrt(2.0))), 0, 0.5) << c.name;
    }
  }
  EXPECT_EQ(entries().size(), std::size(cases)) << "a temporary file left";
}

TEST_F(AudioFileWriterTest, RefusesWhatItCannotWriteAndLeavesNothing) {
  struct Case {
    std::string path;
    int rate;
    std::string message;
  };
  const Case cases[] = {
      {(dir / "x.txt").string(), 48000, "end it in .wav"},
      {(dir / "x").string(), 48000, "end it in .wav"},
      {(dir / "x.opus").string(), 44100, "Opus takes only 8000, 12000, 16000, 24000 or 48000 Hz"},
      {(dir / "x.mp3").string(), 96000, "MP3 takes only"},
      {(dir / "no" / "x.wav").string(), 48000, "No such file or directory"},
      {dir.string(), 48000, "Is a directory"},
  };
  for (const Case& c : cases) {
    AudioFileWriter out;
    EXPECT_FALSE(out.open(c.path, c.rate)) << c.path;
    EXPECT_NE(out.error().find(c.message), std::string::npos) << c.path << ": " << out.error();
    const int16_t s[] = {1, 2};
    // After a refused open the writer has no file, so it must refuse samples as well.
    EXPECT_FALSE(out.write(s, 2));
  }
  EXPECT_TRUE(entries().empty());
}

TEST_F(AudioFileWriterTest, AnUnfinishedFileLeavesTheOldOneAsItWas) {
  const fs::path old = dir / "old.flac";
  { std::ofstream(old) << "OLD"; }
  {
    // The end of this block destroys the writer without finish(), which must remove the temporary
    // file and leave old.flac alone.
    AudioFileWriter out;
    ASSERT_TRUE(out.open(old.string(), 8000));
    const std::vector<int16_t> pcm = tone(8000);
    ASSERT_TRUE(out.write(pcm.data(), pcm.size()));
    EXPECT_TRUE(fs::exists(out.temporaryPath()));
  }
  EXPECT_EQ(entries(), std::vector<std::string>{"old.flac"});
  EXPECT_EQ(fs::file_size(old), 3u);
}

TEST(AudioFormatNames, TheExtensionChoosesInAnyCase) {
  const std::pair<const char*, std::optional<AudioFormat>> cases[] = {
      {"a.wav", AudioFormat::Wav},    {"dir.mp3/A.WAV", AudioFormat::Wav}, {"a.flac", AudioFormat::Flac},
      {"a.Ogg", AudioFormat::Vorbis}, {"a.oga", AudioFormat::Vorbis},      {"a.OPUS", AudioFormat::Opus},
      {"a.mp3", AudioFormat::Mp3},    {"a.wav.txt", std::nullopt},         {".wav", std::nullopt},
      {"wav", std::nullopt},          {"-", std::nullopt},
  };
  for (const auto& [name, format] : cases) EXPECT_EQ(formatOfName(name), format) << name;
}

}  // namespace
}  // namespace tambril::audiofile
