#pragma once
// What a Koch session draws from and how long it is, from the learner's progress and the
// course's settings.

#include <string>

#include "app/core.h"

namespace tambril {

struct KochPlan {
  std::string order;         // the learning order of the code
  int level = 0;             // characters practised
  std::string learned;       // the first `level` of the order
  std::string introduced;    // sounded alone before the groups: a level's first session
  std::string newCharacters; // favoured: the level's newest (none while all are new)
  std::string weak;          // learned ones answered poorly of late, drawn twice as often
  int groups = 0;
  int groupLength = 0;       // 0: random 2 to 7
};

// The order of the current code, with prosigns as the settings say.
std::string_view kochOrderNow(const Core& c);
KochPlan planKochSession(Core& c, int level);

}  // namespace tambril
