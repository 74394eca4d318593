// The effective speed as it sounds: every edge of the rendered samples on the stretched timeline.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "morse/code_table.h"
#include "morse/offline_render.h"
#include "morse/synth.h"
#include "pcm_analysis.h"
#include "text/sjis.h"

namespace tambril::morse::effective_speed_pcm_test {
namespace {

struct Case {
  int tempo, effectiveTempo;
  Language language;
  bool signals;
  const char* text;  // UTF-8, capitals
  ToneShape shape;
};

// Nominal edges in seconds from the first note. By the PARIS rule a word at the effective tempo
// e lasts 600 / e s, of which its characters take 31 units of 12 / t s, so each of the 19 space
// units lasts (600 / e - 372 / t) / 19 s: three after a character, seven in a word space.
struct Timeline {
  std::vector<double> rises, falls;
};

Timeline farnsworth(const std::string& sjisText, const Case& c) {
  std::vector<std::string> characters;
  if (c.signals) characters = startSignal(c.language);
  for (const char ch : sjisText) characters.emplace_back(1, ch);
  if (c.signals) characters.push_back(endSignal(c.language));
  const double unit = 12.0 / c.tempo;
  const double spaceUnit = (600.0 / c.effectiveTempo - 372.0 / c.tempo) / 19;
  Timeline t;
  double at = 0;
  for (const std::string& ch : characters) {
    const std::vector<NoteSpec> notes = notesFor(ch, c.language, kDefaultToneNote);
    for (const NoteSpec& n : notes) {
      if (n.value) t.rises.push_back(at);
      at += unit * 30 / n.length;
      if (n.value) t.falls.push_back(at);
    }
    if (ch == " ") at += 4 * (spaceUnit - unit);
    else if (!notes.empty()) at += 3 * (spaceUnit - unit);
  }
  return t;
}

constexpr double kMeasurement = 0.15;

class EffectiveSpeedPcm : public ::testing::TestWithParam<Case> {};

// Rounding each boundary to its nearest frame puts an edge within half a frame of the exact time
// and a tone or gap within one frame of its length; the measurement adds up to 0.15 (the most
// with the steep 2 ms edges, which let more of twice the tone's frequency through).
TEST_P(EffectiveSpeedPcm, EveryEdgeAndGapIsOnTheStretchedTimeline) {
  const Case& c = GetParam();
  RenderSettings s;
  s.tempo = c.tempo;
  s.effectiveTempo = c.effectiveTempo;
  s.language = c.language;
  s.signals = c.signals;
  s.tone = c.shape;
  const std::string text = text::sjis(c.text);
  const std::vector<int16_t> pcm = testing::renderToVector(text, s);
  const testing::Edges edges = testing::halfAmplitudeEdges(pcm, s.sampleRate, noteFrequencyHz(s.toneNote));
  const Timeline nominal = farnsworth(text, c);
  ASSERT_EQ(edges.rises.size(), nominal.rises.size());
  ASSERT_EQ(edges.falls.size(), nominal.falls.size());
  EXPECT_NEAR(edges.amplitude, Synth::kAmplitude * c.shape.volume, 60);

  const double origin = std::round(edges.rises.front()), rate = s.sampleRate;
  double worstEdge = 0, worstGap = 0;
  for (size_t i = 0; i < edges.rises.size(); ++i) {
    worstEdge = std::max({worstEdge, std::abs(edges.rises[i] - origin - nominal.rises[i] * rate),
                          std::abs(edges.falls[i] - origin - nominal.falls[i] * rate)});
    if (i + 1 < edges.rises.size())
      worstGap = std::max(worstGap, std::abs(edges.rises[i + 1] - edges.falls[i] -
                                             (nominal.rises[i + 1] - nominal.falls[i]) * rate));
  }
  EXPECT_LE(worstEdge, 0.5 + kMeasurement);
  EXPECT_LE(worstGap, 1.0 + kMeasurement);
  EXPECT_NEAR(notesSeconds(text, s), nominal.falls.back() + 3 * (12.0 / c.tempo) +
                                         3 * ((600.0 / c.effectiveTempo - 372.0 / c.tempo) / 19 - 12.0 / c.tempo),
              1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, EffectiveSpeedPcm,
    ::testing::Values(Case{200, 100, kEuropean, false, "PARIS PARIS CQ", {}},
                      Case{140, 50, kEuropean, true, "CQ DE JA1ZZ 599?", {0.3, 0.010}},
                      Case{255, 180, kJapanese, true, "ｲﾛﾊﾆﾎﾍﾄ ｶﾞﾟｰ", {1.0, 0.002}},
                      Case{140, 139, kEuropean, false, "73 TU E", {0.7, 0.006}}),
    [](const ::testing::TestParamInfo<Case>& info) {
      return "Tempo" + std::to_string(info.param.tempo) + "Effective" + std::to_string(info.param.effectiveTempo);
    });

}  // namespace
}  // namespace tambril::morse
