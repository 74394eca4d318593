// The rendered sound itself, measured in samples.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "morse/code_table.h"
#include "morse/offline_render.h"
#include "morse/timing.h"
#include "morse/voice_service.h"
#include "pcm_analysis.h"
#include "pulled_voice.h"
#include "text/sjis.h"

namespace tambril::morse {
namespace {

using testing::Edges;
using testing::halfAmplitudeEdges;
using testing::renderToVector;

// Nominal edges of a text as a run plays it, in element units from the first note.
struct Nominal {
  std::vector<int64_t> rises, falls;
};

Nominal nominalEdges(const std::string& sjisText, const RenderSettings& s) {
  std::vector<std::string> characters;
  if (s.signals) characters = startSignal(s.language);
  for (char c : sjisText) characters.push_back(std::string(1, c >= 'a' && c <= 'z' ? char(c - 32) : c));
  if (s.signals) characters.push_back(endSignal(s.language));
  Nominal n;
  int64_t units = 0;
  for (const std::string& c : characters) {
    for (const NoteSpec& note : notesFor(c, s.language, s.toneNote)) {
      if (note.value) n.rises.push_back(units);
      units += 30 / note.length;
      if (note.value) n.falls.push_back(units);
    }
  }
  return n;
}

struct TimingCase {
  int tempo;
  int language;
  const char* text;  // UTF-8
};

class RenderedTiming : public ::testing::TestWithParam<TimingCase> {};

constexpr double kMeasurement = 0.1;

// Every edge sits within about half a sample of the exact time counted from the first one
// (so nothing drifts), and every tone and gap is within one sample of its nominal length.
TEST_P(RenderedTiming, EdgesAtHalfAmplitudeFallOnTheExactTimeline) {
  const TimingCase& c = GetParam();
  RenderSettings s;
  s.tempo = c.tempo;
  s.language = static_cast<morse::Language>(c.language);
  s.signals = true;
  const std::string text = text::sjis(c.text);
  const std::vector<int16_t> pcm = renderToVector(text, s);
  const Edges edges = halfAmplitudeEdges(pcm, s.sampleRate, noteFrequencyHz(s.toneNote));
  const Nominal nominal = nominalEdges(text, s);
  ASSERT_EQ(edges.rises.size(), nominal.rises.size());
  ASSERT_EQ(edges.falls.size(), nominal.falls.size());
  EXPECT_NEAR(edges.amplitude, 16384, 60) << "about -6 dBFS";

  const double unitFrames = 12.0 * s.sampleRate / s.tempo;
  const double origin = std::round(edges.rises.front());  // notes start on a whole frame
  auto at = [&](int64_t units) { return origin + units * unitFrames; };
  double worstEdge = 0, worstLength = 0;
  for (size_t i = 0; i < edges.rises.size(); ++i) {
    worstEdge = std::max({worstEdge, std::abs(edges.rises[i] - at(nominal.rises[i])),
                          std::abs(edges.falls[i] - at(nominal.falls[i]))});
    const double tone = edges.falls[i] - edges.rises[i];
    worstLength = std::max(worstLength, std::abs(tone - (nominal.falls[i] - nominal.rises[i]) * unitFrames));
    if (i + 1 < edges.rises.size()) {
      const double gap = edges.rises[i + 1] - edges.falls[i];
      worstLength = std::max(worstLength, std::abs(gap - (nominal.rises[i + 1] - nominal.falls[i]) * unitFrames));
    }
  }
  // Rounding to the nearest frame gives at most 0.5 and 1; the measurement itself adds < 0.05.
  EXPECT_LE(worstEdge, 0.5 + kMeasurement);
  EXPECT_LE(worstLength, 1.0 + kMeasurement);
}

INSTANTIATE_TEST_SUITE_P(Speeds, RenderedTiming,
                         ::testing::Values(TimingCase{32, 1, "cq de ja1zz 599?"},
                                           TimingCase{140, 1, "PARIS PARIS 73 QRZ? 0123456789"},
                                           TimingCase{255, 1, "THE QUICK BROWN FOX JUMPS OVER 1/2=."},
                                           TimingCase{140, 2, "ｲﾛﾊﾆﾎﾍﾄ ﾁﾘﾇﾙｦ ｶﾞﾟｰ､｣"},
                                           // The widened speed box: 60 WPM, and a unit of no whole frames.
                                           TimingCase{600, 1, "PARIS PARIS CQ 5NN 73"},
                                           TimingCase{593, 1, "HELLO 1234567890 ?/="}),
                         [](const ::testing::TestParamInfo<TimingCase>& info) {
                           return "Tempo" + std::to_string(info.param.tempo) + "Language" +
                                  std::to_string(info.param.language);
                         });

// The largest step between two samples of a sine of amplitude a: 2 a sin(omega / 2).
TEST(RenderedSound, NoEdgeStepsFurtherThanTheSineItself) {
  struct Case { int rate, tempo, tone; };
  for (const Case& c : {Case{48000, 32, 1}, Case{48000, 140, 33}, Case{48000, 255, 80},
                        Case{48000, 1000, 1}, Case{48000, 1000, 33}, Case{8000, 140, 33},
                        Case{8000, 1000, 60}, Case{192000, 255, 1}}) {
    RenderSettings s;
    s.sampleRate = c.rate;
    s.tempo = c.tempo;
    s.toneNote = c.tone;
    const std::vector<int16_t> pcm = renderToVector("EIT5H", s);
    int peak = 0, step = 0;
    for (size_t n = 0; n < pcm.size(); ++n) {
      peak = std::max(peak, std::abs(int(pcm[n])));
      if (n) step = std::max(step, std::abs(pcm[n] - pcm[n - 1]));
    }
    const double omega = 2 * std::numbers::pi * noteFrequencyHz(c.tone) / c.rate;
    EXPECT_GT(peak, 16000);
    EXPECT_LE(step, 2 * peak * std::sin(omega / 2) + 2) << c.rate << " Hz, tempo " << c.tempo << ", tone " << c.tone;
  }
}

TEST(RenderedSound, ToneHasItsPitch) {
  // One note of four quarters at tempo 60 lasts 4 s; count the rising zero crossings of the
  // three seconds in its middle.
  for (int tone : {1, 25, 33, 80}) {
    testing::PulledVoice voice(48000);
    voice.openSound();
    voice.setTempo(60);
    voice.setVoiceNote(1, tone, 1, 0);
    voice.startSound();
    std::vector<int16_t> pcm(static_cast<size_t>(voice.scheduledEndFrame()));
    voice.render(pcm.data(), pcm.size());
    const size_t from = static_cast<size_t>(voice.schedule().front().startFrame) + 24000;
    int crossings = 0;
    for (size_t n = from; n < from + 3 * 48000; ++n) crossings += pcm[n - 1] < 0 && pcm[n] >= 0;
    EXPECT_NEAR(crossings, 3 * noteFrequencyHz(tone), 1.0) << tone;
  }
}

TEST(RenderedSound, BlockSizesDoNotChangeASample) {
  auto render = [](size_t block) {
    testing::PulledVoice voice(48000);
    voice.openSound();
    for (char c : std::string("CQ TEST"))
      for (const NoteSpec& n : notesFor(std::string(1, c), kEuropean, 33)) voice.setVoiceNote(1, n.value, n.length, 1);
    voice.startSound();
    std::vector<int16_t> pcm(static_cast<size_t>(voice.scheduledEndFrame()));
    for (size_t at = 0; at < pcm.size(); at += block) voice.render(pcm.data() + at, std::min(block, pcm.size() - at));
    return pcm;
  };
  const std::vector<int16_t> reference = render(4096);
  for (size_t block : {1u, 7u, 960u, 100000u}) EXPECT_EQ(render(block), reference) << block;
}

// A run on the real output: the sink pulls 20 ms blocks and the core queues each character once
// it sees the count at 0 after a block. The offline renderer must give the very same samples.
TEST(RenderedSound, OfflineRenderIsWhatARunPlays) {
  for (int tempo : {60, 140, 255}) {
    RenderSettings s;
    s.tempo = tempo;
    s.signals = true;
    const std::string text = "cq de ja1zz k";
    VoiceService voice(s.sampleRate);
    voice.openSound();
    voice.setTempo(tempo);
    std::vector<int16_t> played, block(960);
    auto pull = [&] {
      voice.render(block.data(), block.size());
      played.insert(played.end(), block.begin(), block.end());
    };
    std::vector<std::string> characters = startSignal(kEuropean);
    for (char c : text) characters.push_back(std::string(1, c >= 'a' && c <= 'z' ? char(c - 32) : c));
    characters.push_back(endSignal(kEuropean));
    for (const std::string& c : characters) {
      for (const NoteSpec& n : notesFor(c, kEuropean, s.toneNote)) voice.setVoiceNote(1, n.value, n.length, 1);
      voice.startSound();
      for (int blocks = 0; blocks < 1000 && voice.countVoiceNotes(1) != 0; ++blocks) pull();
      ASSERT_EQ(voice.countVoiceNotes(1), 0) << "count stuck";
      voice.stopSound();
    }
    voice.closeSound();
    while (voice.playedFrames() < voice.scheduledEndFrame()) pull();

    const std::vector<int16_t> offline = renderToVector(text, s);
    ASSERT_LE(offline.size(), played.size());
    EXPECT_TRUE(std::equal(offline.begin(), offline.end(), played.begin())) << "tempo " << tempo;
    EXPECT_TRUE(std::all_of(played.begin() + offline.size(), played.end(), [](int16_t v) { return v == 0; }));
  }
}

// The samples themselves, against those this very engine made before its audio path was rebuilt
// without locks and before the tone shape, effective tempo and band were added: a changed sample
// anywhere shows. FNV-1a (64-bit) over the samples, low byte first.
uint64_t pcmHash(const std::vector<int16_t>& pcm) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (int16_t sample : pcm)
    for (int shift : {0, 8}) {
      h ^= (static_cast<uint16_t>(sample) >> shift) & 0xFFu;
      h *= 1099511628211ull;
    }
  return h;
}

// Also with every added setting (tone shape, effective tempo, band) at its default: the last four
// were made before those settings existed.
TEST(RenderedSound, TextsSoundSampleForSampleAsTheyDid) {
  struct Case {
    const char* utf8;
    int tempo, language;
    bool signals;
    size_t frames;
    uint64_t hash;
    int toneNote = kDefaultToneNote, sampleRate = 48000;
  };
  const Case cases[] = {
      {"PARIS CQ 73", 32, 1, false, 2088120, 0xa198e24feee734eeull},
      {"PARIS CQ 73", 140, 1, true, 839434, 0x711f1232f9b8d5e9ull},
      {"PARIS CQ 73", 255, 1, false, 262144, 0x36e1eea0e5de6f3eull},
      {"ｲﾛﾊﾆﾎﾍﾄ ﾁﾘﾇﾙｦ", 140, 2, true, 987549, 0x9d3aa5277b8626f1ull},
      {"ｲﾛﾊﾆﾎﾍﾄ", 255, 2, false, 171791, 0x59c25dce51ccb05cull},
      {"cq de ja1zz 599?", 140, 1, true, 1176806, 0x19ac427f1eb34885ull, 33, 48000},
      {"PARIS PARIS", 32, 1, false, 1587710, 0xccb53ecc16ca2bd5ull, 25, 44100},
      {"ｲﾛﾊﾆﾎﾍﾄ ｶﾞﾟｰ", 255, 2, true, 506096, 0x3116dbe3258c74eaull, 40, 48000},
      {"EIT5H 0123", 1000, 1, false, 11348, 0x5fdebc3a22e89995ull, 60, 8000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.utf8) + " at " + std::to_string(c.tempo));
    RenderSettings s;
    s.tempo = c.tempo;
    s.language = static_cast<morse::Language>(c.language);
    s.signals = c.signals;
    s.toneNote = c.toneNote;
    s.sampleRate = c.sampleRate;
    const std::vector<int16_t> pcm = testing::renderToVector(text::sjis(c.utf8), s);
    EXPECT_EQ(pcm.size(), c.frames);
    EXPECT_EQ(pcmHash(pcm), c.hash);
  }
}

TEST(RenderedSound, ExactPausesSoundSampleForSampleAsTheyDid) {
  // Three characters, each followed by a pause of 0.8 s, played as a run pulls 20 ms blocks.
  const std::map<int, uint64_t> hashOfTempo{
      {32, 0xbb9ef2ae1cc4f258ull}, {140, 0xcfcba88ea21a373full}, {255, 0x383c22500f77c455ull}};
  for (const auto& [tempo, hash] : hashOfTempo) {
    SCOPED_TRACE(tempo);
    VoiceService voice(48000);
    voice.openSound();
    voice.setTempo(tempo);
    std::vector<int16_t> pcm, block(960);
    auto pull = [&] {
      voice.render(block.data(), block.size());
      pcm.insert(pcm.end(), block.begin(), block.end());
    };
    for (const char* c : {"A", "B", "C"}) {
      for (const NoteSpec& n : notesFor(c, kEuropean, 33)) voice.setVoiceNote(1, n.value, n.length, 1);
      voice.setVoiceRest(1, ExactSeconds(4, 5));
      voice.startSound();
      for (int blocks = 0; blocks < 1000 && voice.countVoiceNotes(1) != 0; ++blocks) pull();
      voice.stopSound();
    }
    voice.closeSound();
    for (int i = 0; i < 100; ++i) pull();
    EXPECT_EQ(pcmHash(pcm), hash);
  }
}

}  // namespace
}  // namespace tambril::morse
