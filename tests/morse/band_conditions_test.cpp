// The band over the practice signal, measured on rendered samples.

#include "morse/band_conditions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <numbers>
#include <string>
#include <vector>

#include "morse/code_table.h"
#include "morse/language.h"
#include "morse/offline_render.h"
#include "morse/timing.h"
#include "morse/voice_service.h"
#include "pcm_analysis.h"

namespace tambril::morse {
namespace {

using testing::bandPower;
using testing::halfAmplitudeEdges;
using testing::renderToVector;

constexpr int kRate = 48000;

BandSettings noise(double snrDb) {
  BandSettings b;
  b.snrDb = snrDb;
  return b;
}
BandSettings fading(double depth, double rate) {
  BandSettings b;
  b.fading = BandSettings::Fading{depth, rate};
  return b;
}
BandSettings station(double offsetHz, int tempo, double levelDb) {
  BandSettings b;
  b.secondStation = BandSettings::SecondStation{offsetHz, tempo, levelDb};
  return b;
}
BandSettings crashes() {
  BandSettings b;
  b.staticCrashes = true;
  return b;
}
BandSettings everything(uint64_t seed) {
  BandSettings b = noise(10);
  b.fading = BandSettings::Fading{70, 0.5};
  b.secondStation = BandSettings::SecondStation{};
  b.staticCrashes = true;
  b.seed = seed;
  return b;
}

// The band laid over `pcm` in blocks of `block`, open from `openAt`, closed at `closeAt`.
std::vector<int16_t> lay(std::vector<int16_t> pcm, const BandSettings& band, size_t block = 1024,
                         int64_t openAt = 0, int64_t closeAt = -1, int rate = kRate, int toneNote = kDefaultToneNote,
                         const ToneShape& shape = {}) {
  BandConditions b(rate);
  b.configure(band, noteFrequencyHz(toneNote), kDefaultTempo, shape);
  bool opened = false, closed = false;
  for (size_t at = 0; at < pcm.size(); at += block) {
    const size_t n = std::min(block, pcm.size() - at);
    const auto frame = static_cast<int64_t>(at);
    // Open and close land inside a block, as the core's calls do on a running output.
    if (!opened && openAt < frame + static_cast<int64_t>(n)) b.open(openAt), opened = true;
    if (!closed && closeAt >= 0 && closeAt < frame + static_cast<int64_t>(n)) b.close(closeAt), closed = true;
    b.process(pcm.data() + at, n, frame);
  }
  return pcm;
}

// A steady tone of `seconds` at the default pitch and full level.
std::vector<int16_t> steadyTone(int seconds) {
  VoiceService voice(kRate);
  voice.openSound();
  voice.setTempo(60);
  for (int i = 0; i < seconds / 4; ++i) voice.setVoiceNote(1, kDefaultToneNote, 1, 0);
  voice.startSound();
  voice.render(nullptr, 0);  // applies the notes, so their end is known
  std::vector<int16_t> pcm(static_cast<size_t>(voice.scheduledEndFrame()));
  voice.render(pcm.data(), pcm.size());
  return pcm;
}

double rms(const std::vector<int16_t>& pcm, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = from; i < from + count; ++i) sum += double(pcm[i]) * pcm[i];
  return std::sqrt(sum / static_cast<double>(count));
}

TEST(BandConditions, AllOffLeavesTheSoundUntouched) {
  RenderSettings plain;
  const std::vector<int16_t> clean = renderToVector("CQ DE JA1ZZ", plain);
  BandSettings off;
  off.seed = 12345;
  off.fading.reset();
  EXPECT_EQ(lay(clean, off, 7), clean);
  RenderSettings seeded = plain;
  seeded.band = off;
  EXPECT_EQ(renderToVector("CQ DE JA1ZZ", seeded), clean);
}

// The noise's power in the 500 Hz around the tone, against the tone's power while it sounds.
TEST(BandConditions, NoiseHasItsSignalToNoiseRatioInTheBandAroundTheTone) {
  struct Case {
    double snrDb;
    int toneNote, rate;
    double volume;
  };
  // Strong noise at full volume takes the whole mix down rather than being cut at full scale.
  for (const Case& c : {Case{20, 33, 48000, 1}, Case{10, 33, 48000, 0.4}, Case{3, 20, 44100, 1}, Case{12, 45, 8000, 1},
                        Case{6, 1, 48000, 1}, Case{0, 33, 48000, 0.5}, Case{-10, 33, 48000, 0.2},
                        Case{0, 33, 48000, 1}, Case{-10, 33, 48000, 1}}) {
    RenderSettings s;
    s.sampleRate = c.rate;
    s.toneNote = c.toneNote;
    s.tone.volume = c.volume;
    const std::vector<int16_t> clean = renderToVector("PARIS PARIS", s);
    const std::vector<int16_t> noisy = lay(clean, noise(c.snrDb), 1024, 0, -1, c.rate, c.toneNote, s.tone);
    const double hz = noteFrequencyHz(c.toneNote);
    // The peak over many periods of a sine whose phase keeps moving against the frames.
    const double amplitude = *std::max_element(clean.begin(), clean.end());
    ASSERT_GT(amplitude, 16000 * c.volume);
    const size_t n = size_t{1} << (c.rate > 20000 ? 17 : 15);
    const size_t from = static_cast<size_t>(c.rate / 10);  // after the fade-in
    ASSERT_LE(from + n, clean.size());
    // The band alone is the same noise over silence; what is left is the tone as it comes out
    // (strong noise takes the whole mix down).
    const std::vector<int16_t> alone =
        lay(std::vector<int16_t>(clean.size(), 0), noise(c.snrDb), 1024, 0, -1, c.rate, c.toneNote, s.tone);
    double cross = 0, self = 0;
    for (size_t i = 0; i < n; ++i) {
      cross += (double(noisy[from + i]) - alone[from + i]) * clean[from + i];
      self += double(clean[from + i]) * clean[from + i];
    }
    const double gain = cross / self;
    ASSERT_GT(gain, 0.1);
    EXPECT_LE(gain, 1.0);
    std::vector<double> added(n);
    for (size_t i = 0; i < n; ++i) added[i] = alone[from + i];
    const double noisePower = bandPower(added, c.rate, hz - 250, hz + 250);
    const double measured = 10 * std::log10(gain * gain * amplitude * amplitude / 2 / noisePower);
    EXPECT_NEAR(measured, c.snrDb, 0.5) << "tone " << c.toneNote << " at " << c.rate << " Hz";
    // A receiver's filter: little noise far from the tone.
    EXPECT_LT(bandPower(added, c.rate, hz + 1500, c.rate / 2.0), noisePower * 0.1) << c.toneNote;
  }
}

TEST(BandConditions, TheSameSeedGivesTheSameBandAndAnotherSeedAnother) {
  RenderSettings plain;
  const std::vector<int16_t> clean = renderToVector("CQ CQ DE JA1ZZ K", plain);
  for (BandSettings band : {noise(10), fading(80, 1.0), station(400, 0, -3), crashes(), everything(1)}) {
    band.seed = 7;
    const std::vector<int16_t> first = lay(clean, band);
    EXPECT_NE(first, clean);
    EXPECT_EQ(lay(clean, band), first);
    band.seed = 8;
    EXPECT_NE(lay(clean, band), first);
  }
}

// The state goes frame by frame, so the blocks (and where the opening and closing fall in them)
// change nothing; the frames outside the opening and the fade-out stay as they were.
TEST(BandConditions, BlockSizesDoNotChangeASample) {
  RenderSettings plain;
  const std::vector<int16_t> clean = renderToVector("CQ CQ DE JA1ZZ K", plain);
  const int64_t openAt = 5000, closeAt = static_cast<int64_t>(clean.size()) - 20000;
  const std::vector<int16_t> reference = lay(clean, everything(3), 4096, openAt, closeAt);
  for (size_t block : {1u, 7u, 960u, 100000u}) EXPECT_EQ(lay(clean, everything(3), block, openAt, closeAt), reference) << block;
  const int64_t silentFrom = closeAt + std::lround(BandConditions::kFadeSeconds * kRate);
  EXPECT_TRUE(std::equal(clean.begin(), clean.begin() + openAt, reference.begin()));
  EXPECT_TRUE(std::equal(clean.begin() + silentFrom, clean.end(), reference.begin() + silentFrom));
  EXPECT_FALSE(std::equal(clean.begin() + openAt, clean.begin() + silentFrom, reference.begin() + openAt));
}

TEST(BandConditions, OpeningFadesTheBandInAndClosingFadesItOut) {
  const std::vector<int16_t> silence(3 * kRate, 0);
  const int64_t openAt = kRate / 2, closeAt = 2 * kRate;
  const std::vector<int16_t> out = lay(silence, noise(0), 1024, openAt, closeAt);
  const auto fade = static_cast<size_t>(BandConditions::kFadeSeconds * kRate);
  const double steady = rms(out, kRate, kRate / 2);
  ASSERT_GT(steady, 1000);
  // A raised cosine: a tenth of the way in, the gain is under 3 %.
  EXPECT_LT(rms(out, openAt, fade / 10), 0.03 * steady);
  EXPECT_LT(rms(out, closeAt + fade * 9 / 10, fade / 10), 0.03 * steady);
  EXPECT_GT(rms(out, openAt + fade, fade), 0.8 * steady);
  EXPECT_TRUE(std::all_of(out.begin(), out.begin() + openAt, [](int16_t v) { return v == 0; }));
  EXPECT_TRUE(std::all_of(out.begin() + closeAt + fade, out.end(), [](int16_t v) { return v == 0; }));
}

// The signal falls smoothly to between full strength and (1 - depth), never the same twice.
TEST(BandConditions, FadingMovesTheSignalSmoothlyDownToItsDepth) {
  const std::vector<int16_t> tone = steadyTone(40);
  const double depth = 0.6, rate = 0.5;
  const std::vector<int16_t> faded = lay(tone, fading(depth * 100, rate));
  const testing::EnvelopeMeter envelope(faded, 2 * std::numbers::pi * noteFrequencyHz(kDefaultToneNote) / kRate);
  std::vector<double> e;  // every 10 ms, from 1 s to 39 s
  for (int64_t n = kRate; n < 39 * kRate; n += kRate / 100) e.push_back(envelope.at(n) / Synth::kAmplitude);
  const auto [low, high] = std::minmax_element(e.begin(), e.end());
  EXPECT_GE(*low, 1 - depth - 0.01);
  EXPECT_LT(*low, 1 - depth * 0.85);
  EXPECT_LE(*high, 1.005);
  EXPECT_GT(*high, 1 - depth * 0.15);
  double steepest = 0, unlikeOnePeriodLater = 0;
  const size_t period = static_cast<size_t>(100 / rate);  // one turn of the slower sine is longer
  for (size_t i = 1; i < e.size(); ++i) steepest = std::max(steepest, std::abs(e[i] - e[i - 1]));
  for (size_t i = 0; i + period < e.size(); ++i) unlikeOnePeriodLater = std::max(unlikeOnePeriodLater, std::abs(e[i + period] - e[i]));
  EXPECT_LT(steepest, 0.01);
  EXPECT_GT(unlikeOnePeriodLater, 0.1);
}

// Keyed by the code table at its own speed and pitch, with the practice tone's edges.
TEST(BandConditions, TheSecondStationKeysAtItsOwnSpeedAndPitchWithoutClicks) {
  const std::vector<int16_t> silence(40 * kRate, 0);
  const double offset = 350, levelDb = -6;
  const int tempo = 100;
  const std::vector<int16_t> out = lay(silence, station(offset, tempo, levelDb));
  const double hz = noteFrequencyHz(kDefaultToneNote) + offset;
  const testing::Edges edges = halfAmplitudeEdges(out, kRate, hz);
  ASSERT_GT(edges.rises.size(), 40u);
  ASSERT_EQ(edges.rises.size(), edges.falls.size());
  EXPECT_NEAR(edges.amplitude, Synth::kAmplitude * std::pow(10, levelDb / 20), 40);
  const double unit = 12.0 * kRate / tempo;
  for (size_t i = 0; i < edges.rises.size(); ++i) {
    if (edges.falls[i] > static_cast<double>(out.size()) - 3 * unit) break;  // cut by the end
    const double units = (edges.falls[i] - edges.rises[i]) / unit;
    EXPECT_TRUE(std::abs(units - 1) < 0.01 || std::abs(units - 3) < 0.01) << i << ": " << units << " units";
    if (i + 1 < edges.rises.size()) {
      EXPECT_GT((edges.rises[i + 1] - edges.falls[i]) / unit, 0.99) << i;
    }
  }
  const double omega = 2 * std::numbers::pi * hz / kRate;
  int step = 0;
  for (size_t n = 1; n < out.size(); ++n) step = std::max(step, std::abs(out[n] - out[n - 1]));
  EXPECT_LE(step, 2 * edges.amplitude * std::sin(omega / 2) + 2);
}

// What the station keys, read back from its tones: messages a pause apart, each a QSO phrase with
// "DE" and the station's own call, the same call in every one.
TEST(BandConditions, TheSecondStationSendsCallsAndQsoPhrases) {
  std::map<std::string, char> letters;
  for (const char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789?/")) letters[elementsOf(std::string(1, c), kEuropean)] = c;
  const int tempo = 300, rate = 8000;
  const std::vector<int16_t> out = lay(std::vector<int16_t>(150 * rate, 0), station(300, tempo, -3), 1024, 0, -1, rate);
  const testing::Edges edges = halfAmplitudeEdges(out, rate, noteFrequencyHz(kDefaultToneNote) + 300);
  const double unit = 12.0 * rate / tempo;
  std::vector<std::string> messages(1);
  std::string elements;
  auto endCharacter = [&] {
    if (elements.empty()) return;
    messages.back() += letters.count(elements) ? letters[elements] : '*';
    elements.clear();
  };
  for (size_t i = 0; i < edges.rises.size(); ++i) {
    if (i > 0) {
      const double gap = (edges.rises[i] - edges.falls[i - 1]) / unit;
      if (gap > 2) endCharacter();
      if (gap > 12) messages.emplace_back();
      else if (gap > 5) messages.back() += ' ';
    }
    elements += (edges.falls[i] - edges.rises[i]) / unit > 2 ? '-' : '.';
  }
  messages.pop_back();  // cut by the end
  ASSERT_GE(messages.size(), 4u);
  const std::regex phrase(R"((.* )?DE ([0-9A-Z]{1,3}[0-9][A-Z]{2,3})( .*)?)");
  std::string call;
  for (const std::string& m : messages) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(m, match, phrase)) << m;
    if (call.empty()) call = match[2];
    EXPECT_EQ(match[2], call) << m;
  }
}

// Opened again after a long silence, the station takes up its calling after a pause from the
// opening, as it did at the first.
TEST(BandConditions, TheSecondStationStartsAfreshAfterALongSilence) {
  BandConditions b(kRate);
  b.configure(station(300, 0, 0), noteFrequencyHz(kDefaultToneNote), kDefaultTempo, ToneShape{});
  std::vector<int16_t> block(size_t{6} * kRate, 0);
  b.open(0);
  b.process(block.data(), block.size(), 0);
  b.close(static_cast<int64_t>(block.size()));
  const int64_t later = int64_t{kRate} * 3600 * 10 + 12345;
  b.open(later);
  std::fill(block.begin(), block.end(), int16_t{0});
  b.process(block.data(), block.size(), later);
  const auto first = std::find_if(block.begin(), block.end(), [](int16_t v) { return v != 0; });
  ASSERT_NE(first, block.end());
  const double pause = static_cast<double>(first - block.begin()) / kRate;
  EXPECT_GE(pause, 0.99);
  EXPECT_LE(pause, 4.0);
}

// Bursts at random moments, each at its loudest at once and dying away within a fraction of a
// second, with silence between.
TEST(BandConditions, StaticCrashesAreShortDecayingBursts) {
  const std::vector<int16_t> silence(60 * kRate, 0);
  const std::vector<int16_t> out = lay(silence, crashes());
  const size_t window = kRate / 200;  // 5 ms
  std::vector<double> level;
  for (size_t at = 0; at + window <= out.size(); at += window) level.push_back(rms(out, at, window));
  int bursts = 0;
  for (size_t i = 0; i < level.size();) {
    if (level[i] < 50) {
      ++i;
      continue;
    }
    ++bursts;
    const size_t onset = i;
    while (i < level.size() && level[i] >= 1) ++i;
    const double lengthSeconds = static_cast<double>((i - onset) * window) / kRate;
    EXPECT_LT(lengthSeconds, 1.0) << "burst at " << onset * window;
    const double loudest = *std::max_element(level.begin() + onset, level.begin() + i);
    EXPECT_GT(std::max(level[onset], level[onset + 1]), 0.5 * loudest) << onset * window;
    if (i - onset > 8) {
      EXPECT_LT(level[onset + 8], 0.7 * loudest) << onset * window;
    }
  }
  EXPECT_GE(bursts, 20);
  EXPECT_LE(bursts, 70);
}

// A sum beyond full scale saturates rather than wrapping round: the noise over a signal near full
// scale is the same noise as over silence, cut at the top.
TEST(BandConditions, ALoudBandSaturatesInsteadOfWrapping) {
  const std::vector<int16_t> silence(4 * kRate, 0), high(4 * kRate, 32000);
  const std::vector<int16_t> alone = lay(silence, noise(20)), over = lay(high, noise(20));
  int worst = 0, clipped = 0;
  for (size_t n = 0; n < silence.size(); ++n) {
    const int expected = std::clamp(32000 + alone[n], -32768, 32767);
    worst = std::max(worst, std::abs(over[n] - expected));
    clipped += over[n] == 32767;
  }
  EXPECT_GT(clipped, 1000);
  EXPECT_LE(worst, 1);  // rounding
}

// The renderer lays the band over the text with a margin of band alone on either side; the
// practice signal keeps its timing and level.
TEST(BandConditions, TheRendererPlaysTheTextUnderTheBandAtTodaysLevel) {
  RenderSettings s;
  const std::vector<int16_t> clean = renderToVector("CQ DE JA1ZZ", s);
  s.band = noise(70);
  const std::vector<int16_t> noisy = renderToVector("CQ DE JA1ZZ", s);
  const auto margin = static_cast<size_t>(kRate * std::chrono::duration<double>(kBandMargin).count());
  const auto fade = static_cast<size_t>(BandConditions::kFadeSeconds * kRate);
  EXPECT_EQ(noisy.size(), clean.size() + 2 * margin + fade);
  const double hz = noteFrequencyHz(kDefaultToneNote);
  const testing::Edges a = halfAmplitudeEdges(clean, kRate, hz), b = halfAmplitudeEdges(noisy, kRate, hz);
  ASSERT_EQ(a.rises.size(), b.rises.size());
  EXPECT_NEAR(b.amplitude, a.amplitude, a.amplitude * 0.01);
  for (size_t i = 0; i < a.rises.size(); ++i) {
    EXPECT_NEAR(b.rises[i] - a.rises[i], margin, 0.5) << i;
    EXPECT_NEAR(b.falls[i] - a.falls[i], margin, 0.5) << i;
  }
  EXPECT_NEAR(notesSeconds("CQ DE JA1ZZ", s) - notesSeconds("CQ DE JA1ZZ", RenderSettings{}),
              2 * std::chrono::duration<double>(kBandMargin).count(), 1e-9);
}

}  // namespace
}  // namespace tambril::morse
