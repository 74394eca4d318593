/*
 * Runs a session of typed copies over items from any source: draw_ supplies new ones, nextItem()
 * hands them out and judge() scores the copy and moves the tempo. Missed items wait in due_ and
 * come back through nextItem(), which counts both kinds in sent_.
 */
#include "material/typed_session.h"

#include <algorithm>
#include <cmath>

#include "morse/timing.h"

namespace tambril::material {
namespace {

std::string normalised(std::string_view copy) {
  const size_t first = copy.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::string out(copy.substr(first, copy.find_last_not_of(' ') - first + 1));
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace

// Tempo is in tenths of a WPM, rounded to whole WPM first: 5 characters at 250 give 5 * 25 = 125
// points.
int copyPoints(std::string_view item, int tempo) {
  return static_cast<int>(item.size()) * static_cast<int>(std::lround(tempo / 10.0));
}

TypedSession::TypedSession(SessionChoices choices, int startTempo, std::function<std::string()> draw)
    : choices_(choices), draw_(std::move(draw)), tempo_(startTempo) {}

std::string TypedSession::nextItem() {
  ++sent_;
  for (auto it = due_.begin(); it != due_.end(); ++it)
    if (it->after <= 0) {
      // Moved out first, as erase() invalidates the iterator.
      std::string item = std::move(it->item);
      due_.erase(it);
      for (Due& d : due_) --d.after;
      return item;
    }
  for (Due& d : due_) --d.after;
  return draw_();
}

TypedVerdict TypedSession::judge(const std::string& item, std::string_view copy) {
  TypedVerdict verdict;
  // Only the copy is normalised, so an item must itself be upper case without blanks at its ends
  // to be matched.
  verdict.right = normalised(copy) == item;
  const int step = choices_.fixedSpeed ? 0 : choices_.stepWpm * 10;
  if (verdict.right) {
    verdict.points = copyPoints(item, tempo_);
    score_ += verdict.points;
    ++right_;
    tempo_ = std::min(tempo_ + step, morse::kFastestStepTempo);
  } else {
    // With a wait of 3, the next three turns count it down to 0 and the fourth sends it, if no
    // earlier entry is due then.
    due_.push_back({item, kWrongCopyReturnsAfter});
    tempo_ = std::max(tempo_ - step, morse::kSlowestStepTempo);
  }
  verdict.tempoAfter = tempo_;
  return verdict;
}

bool TypedSession::over(std::chrono::steady_clock::duration elapsed) const {
  if (choices_.byMinutes) return elapsed >= std::chrono::minutes(choices_.length);
  return sent_ >= choices_.length;
}

}  // namespace tambril::material
