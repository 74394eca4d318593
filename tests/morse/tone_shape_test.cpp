// The tone's volume and the length of its edges, measured on rendered samples.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "morse/timing.h"
#include "morse/voice_service.h"
#include "pcm_analysis.h"
#include "schedule_recorder.h"

namespace tambril::morse::tone_shape_test {
namespace {

constexpr int kRate = 48000;

struct Rendered {
  std::vector<int16_t> pcm;
  std::vector<ScheduledNote> notes;
};

// Tones of `lengths` (note lengths at `tempo`), each queued after setting its shape, with a
// silence of a quarter between them.
Rendered render(int tempo, const std::vector<std::pair<int, ToneShape>>& tones) {
  VoiceService voice(kRate);
  testing::ScheduleRecorder record(voice);
  voice.openSound();
  voice.setTempo(tempo);
  for (const auto& [length, shape] : tones) {
    voice.setToneShape(shape);
    voice.setVoiceNote(1, kDefaultToneNote, length, 0);
    voice.setVoiceNote(1, 0, 4, 0);
  }
  voice.startSound();
  voice.render(nullptr, 0);  // applies the notes, so their end is known
  Rendered r;
  r.pcm.resize(static_cast<size_t>(voice.scheduledEndFrame()));
  voice.render(r.pcm.data(), r.pcm.size());
  for (const ScheduledNote& n : record.schedule())
    if (n.value) r.notes.push_back(n);
  return r;
}

// A tone's envelope from the energy operator x[n]^2 - x[n-1] x[n+1] = A^2 sin^2(omega).
double envelopeAt(const std::vector<int16_t>& pcm, int64_t n) {
  const double omega = 2 * std::numbers::pi * noteFrequencyHz(kDefaultToneNote) / kRate;
  const double psi = double(pcm[n]) * pcm[n] - double(pcm[n - 1]) * pcm[n + 1];
  return std::sqrt(std::max(psi, 0.0)) / std::sin(omega);
}

struct Measured {
  double peak;       // in the middle of the tone
  double riseFrames;  // the whole raised-cosine edge, from its 10 % to 90 % time (about 1 % off
                      // at a low volume, where rounding to 16 bits weighs more)
};

// Rounding to 16 bits leaves the operator a ripple that an average over many periods removes.
double peakOf(const std::vector<int16_t>& pcm, const ScheduledNote& note) {
  const int64_t middle = (note.startFrame + note.endFrame) / 2;
  double sum = 0;
  for (int64_t n = middle - 1000; n < middle + 1000; ++n) sum += envelopeAt(pcm, n);
  return sum / 2000;
}

Measured measure(const std::vector<int16_t>& pcm, const ScheduledNote& note) {
  Measured m{peakOf(pcm, note), 0};
  int64_t at10 = -1, at90 = -1;
  for (int64_t n = std::max<int64_t>(1, note.startFrame - 1000); n < note.endFrame && at90 < 0; ++n) {
    const double e = envelopeAt(pcm, n) / m.peak;
    if (at10 < 0 && e >= 0.1) at10 = n;
    if (at90 < 0 && e >= 0.9) at90 = n;
  }
  // 0.5 - 0.5 cos(pi x) passes 10 % and 90 % at x = acos(+-0.8) / pi.
  m.riseFrames = static_cast<double>(at90 - at10) / (1 - 2 * std::acos(0.8) / std::numbers::pi);
  return m;
}

TEST(ToneShape, VolumeScalesThePeakAndTheRiseIsTheWholeEdge) {
  struct Case {
    double volume, riseMs;
    int tempo;
    double peak, riseFrames;
  };
  const Case cases[] = {
      {1.0, 5, 140, 16384, 240},   // today's tone
      {0.5, 2, 140, 8192, 96},
      {0.25, 10, 60, 4096, 480},
      {0.8, 7.5, 60, 13107, 360},
      {1.0, 10, 1000, 16384, 288},  // shortened to half a unit (576 frames) at high speed
  };
  for (const Case& c : cases) {
    const Rendered r = render(c.tempo, {{4, ToneShape{c.volume, c.riseMs / 1000}}});
    ASSERT_EQ(r.notes.size(), 1u);
    const Measured m = measure(r.pcm, r.notes[0]);
    EXPECT_NEAR(m.peak, c.peak, 3) << c.volume << " " << c.riseMs << " ms, tempo " << c.tempo;
    EXPECT_NEAR(m.riseFrames, c.riseFrames, std::max(3.0, c.riseFrames * 0.015)) << c.volume << " " << c.riseMs << " ms, tempo " << c.tempo;
  }
}

TEST(ToneShape, NoSoundAtVolumeZero) {
  const Rendered r = render(140, {{4, ToneShape{0.0, 0.005}}});
  EXPECT_TRUE(std::all_of(r.pcm.begin(), r.pcm.end(), [](int16_t s) { return s == 0; }));
}

// Set between notes queued for one start, each shape still goes with the notes after it; a
// longer rise later keeps the half-amplitude points of both on their nominal edges.
TEST(ToneShape, AppliesToTheNotesQueuedAfterIt) {
  const Rendered r = render(60, {{4, ToneShape{}}, {4, ToneShape{0.5, 0.010}}, {4, ToneShape{1.0, 0.002}}});
  ASSERT_EQ(r.notes.size(), 3u);
  const Measured first = measure(r.pcm, r.notes[0]), second = measure(r.pcm, r.notes[1]),
                 third = measure(r.pcm, r.notes[2]);
  EXPECT_NEAR(first.peak, 16384, 3);
  EXPECT_NEAR(first.riseFrames, 240, 3);
  EXPECT_NEAR(second.peak, 8192, 3);
  EXPECT_NEAR(second.riseFrames, 480, 6);
  EXPECT_NEAR(third.peak, 16384, 3);
  EXPECT_NEAR(third.riseFrames, 96, 3);
  const testing::EnvelopeMeter envelope(r.pcm, 2 * std::numbers::pi * noteFrequencyHz(kDefaultToneNote) / kRate);
  for (const ScheduledNote& n : r.notes) {
    const double half = peakOf(r.pcm, n) / 2;
    EXPECT_NEAR(envelope.at(n.startFrame), half, half * 0.01);
    EXPECT_NEAR(envelope.at(n.endFrame), half, half * 0.01);
  }
}

// The volume setting on the ear's scale: the full tone exactly at its top (the default's samples
// stay as they are), silence at 0, each step louder than the one below it, the slider's
// logarithmic levels between, and every whole percent found again from its amplitude.
TEST(ToneShape, TheVolumeSettingFollowsTheEar) {
  EXPECT_EQ(amplitudeForLoudness(1.0), 1.0);
  EXPECT_EQ(amplitudeForLoudness(0.0), 0.0);
  EXPECT_EQ(loudnessForAmplitude(ToneShape{}.volume), 1.0);
  struct Level { double loudness, decibels; };
  for (const Level& l : {Level{0.9, -6.4}, Level{0.5, -16.6}, Level{0.1, -32.9}, Level{0.01, -53.3}}) {
    SCOPED_TRACE(l.loudness);
    EXPECT_NEAR(20 * std::log10(amplitudeForLoudness(l.loudness)), l.decibels, 0.05);
  }
  double below = 0;
  for (int percent = 1; percent <= 100; ++percent) {
    SCOPED_TRACE(percent);
    const double amplitude = amplitudeForLoudness(percent / 100.0);
    EXPECT_GT(amplitude, below);
    EXPECT_EQ(std::lround(loudnessForAmplitude(amplitude) * 100), percent);
    below = amplitude;
  }
}

}  // namespace
}  // namespace tambril::morse
