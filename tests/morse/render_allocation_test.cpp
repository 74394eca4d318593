// The audio thread never allocates: every allocation made while render() runs is counted on
// that thread, whatever the commands it applies (notes, stops, beeps, a replay after a cut).

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "morse/code_table.h"
#include "morse/voice_service.h"

namespace {

thread_local bool countAllocations = false;
thread_local int allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  if (countAllocations) ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace tambril::morse {
namespace {

TEST(RenderAllocation, RenderingAllocatesNothingWhateverItApplies) {
  VoiceService voice(48000);
  std::vector<int16_t> block(960);
  auto render = [&](int blocks) {
    for (int i = 0; i < blocks; ++i) {
      countAllocations = true;
      voice.render(block.data(), block.size());
      countAllocations = false;
    }
  };
  // Enough characters queued at once to fill what the renderer holds, and more.
  voice.openSound();
  voice.setTempo(255);
  for (int i = 0; i < 300; ++i)
    for (const NoteSpec& n : notesFor("5", kEuropean, 33)) voice.setVoiceNote(1, n.value, n.length, 1);
  voice.startSound();
  render(50);
  voice.replayCut(voice.playedFrames() - 2000);
  render(10);
  voice.stopSound();
  voice.closeSound();
  for (int i = 0; i < 100; ++i) voice.beep();
  render(500);
  EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace tambril::morse
