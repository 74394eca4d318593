// The band in a live voice: laid over each run from its first tone until its notes have sounded
// and the band has faded out, never between runs, and with no condition on not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "morse/code_table.h"
#include "morse/language.h"
#include "morse/voice_service.h"
#include "schedule_recorder.h"

namespace tambril::morse::voice_band_test {
namespace {

constexpr int kRate = 48000;

// One run of "E E" at tempo 140, rendered in odd blocks up to `frames` in all.
std::vector<int16_t> run(VoiceService& voice, int64_t frames) {
  voice.openSound();
  voice.setTempo(140);
  for (const char* c : {"E", " ", "E"})
    for (const NoteSpec& n : notesFor(c, kEuropean, 33)) voice.setVoiceNote(1, n.value, n.length, 1);
  voice.startSound();
  std::vector<int16_t> pcm(static_cast<size_t>(frames));
  size_t at = 0;
  for (size_t block = 997; at < pcm.size(); at += block) {
    const size_t n = std::min(block, pcm.size() - at);
    voice.render(pcm.data() + at, n);
    if (at == 0) voice.closeSound();  // the run's notes are all placed by now
  }
  return pcm;
}

// What the band added: the banded run less the clean one.
std::vector<int> bandOf(const std::vector<int16_t>& banded, const std::vector<int16_t>& clean) {
  std::vector<int> band(banded.size());
  for (size_t i = 0; i < band.size(); ++i) band[i] = banded[i] - clean[i];
  return band;
}

bool silent(const std::vector<int>& band, int64_t from, int64_t to) {
  return std::all_of(band.begin() + from, band.begin() + to, [](int s) { return s == 0; });
}

TEST(VoiceBand, TheBandSoundsOverTheRunOnlyAndEachRunGetsItsOwn) {
  VoiceService plain(kRate), voice(kRate);
  testing::ScheduleRecorder record(voice);
  BandSettings band;
  band.snrDb = 10;
  voice.setBand(band);
  const auto fade = static_cast<int64_t>(BandConditions::kFadeSeconds * kRate);
  for (int pass = 0; pass < 3; ++pass) {
    const int64_t from = voice.playedFrames();
    const std::vector<int> added = bandOf(run(voice, kRate), run(plain, kRate));
    const std::vector<ScheduledNote> notes = record.schedule();
    ASSERT_FALSE(notes.empty());
    const int64_t end = notes.back().endFrame - from;
    // From the start of the run to the end of its notes, and nothing once it has faded out.
    EXPECT_FALSE(silent(added, 0, 480)) << pass;
    EXPECT_FALSE(silent(added, end - 480, end)) << pass;
    EXPECT_TRUE(silent(added, end + fade + kRate / 100, kRate)) << pass;
  }
}

TEST(VoiceBand, TheLastBandStaysAliveWhileTheNextOneWaitsBehindABeep) {
  VoiceService voice(kRate);
  BandSettings band;
  band.snrDb = 10;
  voice.setBand(band);
  run(voice, kRate);
  // One beep more than the renderer has room for: the next run's band waits behind it until the
  // first beep has sounded, and the renderer lays the last run's band (faded out) meanwhile.
  for (size_t i = 0; i <= VoiceRenderer::kMaxBeeps; ++i) voice.beep();
  voice.openSound();
  voice.setVoiceNote(1, 33, 4, 1);
  voice.startSound();
  std::vector<int16_t> pcm(VoiceRenderer::kRenderChunk);
  voice.render(pcm.data(), pcm.size());
  voice.countVoiceNotes(1);
  EXPECT_EQ(voice.bandsHeld(), 2u);
  for (int64_t until = voice.playedFrames() + kRate / 4; voice.playedFrames() < until;)
    voice.render(pcm.data(), pcm.size());
  voice.countVoiceNotes(1);
  EXPECT_EQ(voice.bandsHeld(), 1u);
}

TEST(VoiceBand, WithNoConditionOnTheRunIsTheCleanTone) {
  VoiceService plain(kRate), banded(kRate);
  banded.setBand(BandSettings{});
  EXPECT_EQ(run(banded, kRate), run(plain, kRate));
}

}  // namespace
}  // namespace tambril::morse
