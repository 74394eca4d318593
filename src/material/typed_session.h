#pragma once
// A practice typed one item at a time (a call, a word), in the manner of a contest trainer: a
// right copy scores points by the item's length and speed and raises the speed by a step, a
// wrong one lowers it and the item comes back later in the session.

#include <chrono>
#include <deque>
#include <string>

#include <functional>

namespace tambril::material {

struct SessionChoices {
  bool fixedSpeed = false;
  int stepWpm = 2;           // 1 WPM is 10 of the tempo (one unit = 1.2 / WPM seconds)
  bool byMinutes = false;    // the session is `length` minutes, else `length` items
  int length = 20;
  bool operator==(const SessionChoices&) const = default;
};

// An item copied wrong is sent again after this many others.
inline constexpr int kWrongCopyReturnsAfter = 3;

// Points of a right copy: one per character (the "/" and blanks too) per WPM of the speed it
// was sent at.
int copyPoints(std::string_view item, int tempo);

struct TypedVerdict {
  bool right = false;
  int points = 0;
  int tempoAfter = 0;
};

class TypedSession {
 public:
  // `draw` gives a new item each time it is called.
  TypedSession(SessionChoices choices, int startTempo, std::function<std::string()> draw);

  // The next item to send: a wrong one due back, else a new draw.
  std::string nextItem();
  // Judges the copy of `item` (letters compared without case, blanks at the ends ignored).
  TypedVerdict judge(const std::string& item, std::string_view copy);
  // Whether the session is over, `elapsed` after its start.
  bool over(std::chrono::steady_clock::duration elapsed) const;

  int tempo() const { return tempo_; }
  int score() const { return score_; }
  int sent() const { return sent_; }
  int right() const { return right_; }
  const SessionChoices& choices() const { return choices_; }

 private:
  struct Due {
    std::string item;
    int after;  // items still to go before it
  };
  SessionChoices choices_;
  std::function<std::string()> draw_;
  std::deque<Due> due_;
  int tempo_;
  int score_ = 0, sent_ = 0, right_ = 0;
};

}  // namespace tambril::material
