// With every added setting at its default the renderer gives today's samples exactly. The hashes
// were made by rendering these cases with the renderer as it was before the tone shape, the
// effective tempo and the band conditions were added (FNV-1a over each sample as two bytes,
// little-endian), and must never change.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "morse/offline_render.h"
#include "pcm_analysis.h"
#include "text/sjis.h"

namespace tambril::morse {
namespace {

uint64_t fnv1a(const std::vector<int16_t>& pcm) {
  uint64_t h = 0xcbf29ce484222325u;
  for (const int16_t s : pcm)
    for (const uint8_t byte : {static_cast<uint8_t>(s & 0xFF), static_cast<uint8_t>((s >> 8) & 0xFF)}) {
      h ^= byte;
      h *= 0x100000001b3u;
    }
  return h;
}

struct GoldenCase {
  const char* text;  // UTF-8
  int tempo, language, toneNote, sampleRate;
  bool signals;
  size_t frames;
  uint64_t hash;
};

TEST(RenderDefaults, SamplesAreTodaysExactly) {
  const GoldenCase cases[] = {
      {"cq de ja1zz 599?", 140, kEuropean, 33, 48000, true, 1176806, 0x19ac427f1eb34885u},
      {"PARIS PARIS", 32, kEuropean, 25, 44100, false, 1587710, 0xccb53ecc16ca2bd5u},
      {"ｲﾛﾊﾆﾎﾍﾄ ｶﾞﾟｰ", 255, kJapanese, 40, 48000, true, 506096, 0x3116dbe3258c74eau},
      {"EIT5H 0123", 1000, kEuropean, 60, 8000, false, 11348, 0x5fdebc3a22e89995u},
  };
  for (const GoldenCase& c : cases) {
    RenderSettings s;
    s.tempo = c.tempo;
    s.language = c.language;
    s.toneNote = c.toneNote;
    s.sampleRate = c.sampleRate;
    s.signals = c.signals;
    const std::vector<int16_t> pcm = testing::renderToVector(text::sjis(c.text), s);
    EXPECT_EQ(pcm.size(), c.frames) << c.text;
    EXPECT_EQ(fnv1a(pcm), c.hash) << c.text << " 0x" << std::hex << fnv1a(pcm);
  }
}

}  // namespace
}  // namespace tambril::morse
