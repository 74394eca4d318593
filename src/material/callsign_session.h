#pragma once
// Callsign training in the manner of a contest trainer: one call at a time; a right copy scores
// points by the call's length and speed and raises the speed by a step, a wrong one lowers it
// and the call comes back later in the session.

#include <chrono>
#include <deque>
#include <string>

#include "material/callsign_generator.h"
#include "morse/random.h"

namespace tambril::material {

struct CallsignChoices {
  bool fixedSpeed = false;
  int stepWpm = 2;           // 1 WPM is 10 of the tempo (one unit = 1.2 / WPM seconds)
  bool byMinutes = false;    // the session is `length` minutes, else `length` calls
  int length = 20;
  bool operator==(const CallsignChoices&) const = default;
};

// A call copied wrong is sent again after this many other calls.
inline constexpr int kWrongCallReturnsAfter = 3;

// Points of a right copy: one per character (the "/" too) per WPM of the speed it was sent at.
int callPoints(std::string_view call, int tempo);

struct CallVerdict {
  bool right = false;
  int points = 0;
  int tempoAfter = 0;
};

class CallsignSession {
 public:
  CallsignSession(CallsignChoices choices, int startTempo, const CallsignGenerator& generator, morse::Random& random);

  // The next call to send: a wrong one due back, else a new draw.
  std::string nextCall();
  // Judges the copy of `call` (letters compared without case, blanks at the ends ignored).
  CallVerdict judge(const std::string& call, std::string_view copy);
  // Whether the session is over, `elapsed` after its start.
  bool over(std::chrono::steady_clock::duration elapsed) const;

  int tempo() const { return tempo_; }
  int score() const { return score_; }
  int sent() const { return sent_; }
  int right() const { return right_; }
  const CallsignChoices& choices() const { return choices_; }

 private:
  struct Due {
    std::string call;
    int after;  // calls still to go before it
  };
  CallsignChoices choices_;
  const CallsignGenerator& generator_;
  morse::Random& random_;
  std::deque<Due> due_;
  int tempo_;
  int score_ = 0, sent_ = 0, right_ = 0;
};

}  // namespace tambril::material
