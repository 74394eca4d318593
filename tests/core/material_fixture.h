#pragma once
// For the practices of the material: the lists found in the source tree, no user's copy read,
// and what a listener hears in the notes a practice scheduled.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "morse/code_table.h"
#include "morse/schedule_listener.h"
#include "trainer_fixture.h"

namespace tambril::testing {

inline const std::filesystem::path kShippedMaterial = std::filesystem::path(TAMBRIL_SOURCE_DIR) / "data" / "material";

// XDG_DATA_HOME pointed at a folder of the test's own, so no user's copy of a list is read.
struct ScopedDataHome {
  explicit ScopedDataHome(const std::filesystem::path& dir) {
    if (const char* old = std::getenv("XDG_DATA_HOME")) previous = old;
    std::filesystem::create_directories(dir / "tambril");
    ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
  }
  ~ScopedDataHome() {
    if (previous) ::setenv("XDG_DATA_HOME", previous->c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
  }
  std::optional<std::string> previous;
};

// What a listener hears in a run of notes: dots and dashes by the tones' lengths against the
// tempo, " " between characters (a gap of 3 units), " / " between words (7).
inline std::string heardElements(const std::vector<morse::ScheduledNote>& notes, int tempo) {
  const double unit = kTestSampleRate * 12.0 / tempo;
  std::string heard;
  const morse::ScheduledNote* previous = nullptr;
  for (const morse::ScheduledNote& note : notes) {
    if (note.value == 0) continue;
    if (previous) {
      const double gap = (note.startFrame - previous->endFrame) / unit;
      heard += gap > 5 ? " / " : gap > 2 ? " " : "";
    }
    heard += (note.endFrame - note.startFrame) / unit < 2 ? '.' : '-';
    previous = &note;
  }
  return heard;
}

// The elements a text is sent as, written as heardElements writes them.
inline std::string elementsOfText(const std::string& sjis, morse::Language code) {
  std::string out;
  for (size_t n = 0; n < sjis.size(); ++n) {
    if (sjis[n] == ' ') continue;
    if (n) out += sjis[n - 1] == ' ' ? " / " : " ";
    out += morse::elementsOf(sjis.substr(n, 1), code);
  }
  return out;
}

}  // namespace tambril::testing
