#pragma once
// The session that "remember the session" carries to the next start: language, run mode, ratios,
// spacing, the display font and the last sentence file. The desktop keeps it beside the
// preferences (never in para.ini); the core restores it at start-up, after para.ini, and hands
// it back when the program ends.

#include <cstdint>
#include <optional>
#include <string>

#include "app/host.h"
#include "app/state.h"

namespace tambril {

struct Session {
  int16_t language = morse::kEuropean;
  int16_t runMode = kContinuousRuns;
  int16_t letterRatio = 10, digitRatio = 0, symbolRatio = 0;
  int16_t spacing = 5;  // 0 to 10, 10 random
  std::optional<FontChoice> font;  // the display font, when one was chosen
  std::string sentenceFile;        // UTF-8 path of the last sentence file loaded; empty: none
  bool operator==(const Session&) const = default;
};

// Where the session is kept between starts.
class SessionKeeper {
 public:
  virtual ~SessionKeeper() = default;
  struct Loaded {
    std::optional<Session> session;  // none when nothing was kept or it could not be read
    std::string problem;             // UTF-8: why a kept session could not be read
  };
  virtual Loaded load() = 0;
  // False when it could not be kept.
  virtual bool save(const Session& session) = 0;
};

}  // namespace tambril
