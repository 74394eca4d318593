// Prints (UTF-8) the text the first Start draws in a trainer started with a seed, for the end-to-end
// scripts that type a copy of it. Only the practice text's generator draws, so the real trainer
// started with TAMBRIL_SEED=SEED plays the same text.
//
//   practice_text SEED MODE [LANGUAGE]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/sentences.h"
#include "app/text_setup.h"
#include "app/trainer.h"
#include "morse/voice_service.h"
#include "platform/test/scripted_host.h"
#include "text/sjis.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: practice_text SEED MODE [LANGUAGE]\n", stderr);
    return 2;
  }
  tambril::testing::ScriptedHost host;
  tambril::morse::VoiceService sound(48000);
  tambril::Trainer trainer(host, sound, tambril::Options{.seed = std::strtoull(argv[1], nullptr, 10), .programDir = {}});
  tambril::Core& core = trainer.core();
  tambril::DATALOAD(core);
  core.s.practiceMode = static_cast<tambril::Mode>(std::atoi(argv[2]));
  core.s.language = static_cast<tambril::morse::Language>(argc > 3 ? std::atoi(argv[3]) : 1);
  tambril::SET(core);
  std::printf("%s\n", tambril::text::utf8(core.s.practiceText).c_str());
  return 0;
}
