/*
 * Runs one session of copied calls: the caller takes a call from nextCall(), sends it, hands the
 * copy to judge() and asks over() whether to go on. judge() puts a missed call into due_ with a
 * countdown; nextCall() works the countdowns down and prefers a call that is due to a new draw.
 * The generator and the random source are held by reference, so both must outlive the session.
 */
#include "material/callsign_session.h"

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

int callPoints(std::string_view call, int tempo) {
  return static_cast<int>(call.size()) * static_cast<int>(std::lround(tempo / 10.0));
}

CallsignSession::CallsignSession(CallsignChoices choices, int startTempo, const CallsignGenerator& generator,
                                 morse::Random& random)
    : choices_(choices), generator_(generator), random_(random), tempo_(startTempo) {}

std::string CallsignSession::nextCall() {
  ++sent_;
  // At most one due call goes out per turn, the first in the queue with nothing left to wait;
  // another that is due as well stays queued and its countdown runs below zero.
  for (auto it = due_.begin(); it != due_.end(); ++it)
    if (it->after <= 0) {
      std::string call = std::move(it->call);
      due_.erase(it);
      for (Due& d : due_) --d.after;
      return call;
    }
  for (Due& d : due_) --d.after;
  return generator_.draw(random_).call;
}

CallVerdict CallsignSession::judge(const std::string& call, std::string_view copy) {
  CallVerdict verdict;
  verdict.right = normalised(copy) == call;
  const int step = choices_.fixedSpeed ? 0 : choices_.stepWpm * 10;
  if (verdict.right) {
    // Scored before the tempo moves, so the points are for the speed the call was sent at.
    verdict.points = callPoints(call, tempo_);
    score_ += verdict.points;
    ++right_;
    tempo_ = std::min(tempo_ + step, morse::kFastestStepTempo);
  } else {
    due_.push_back({call, kWrongCallReturnsAfter});
    tempo_ = std::max(tempo_ - step, morse::kSlowestStepTempo);
  }
  verdict.tempoAfter = tempo_;
  return verdict;
}

bool CallsignSession::over(std::chrono::steady_clock::duration elapsed) const {
  if (choices_.byMinutes) return elapsed >= std::chrono::minutes(choices_.length);
  return sent_ >= choices_.length;
}

}  // namespace tambril::material
