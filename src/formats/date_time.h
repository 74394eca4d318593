#pragma once
// A local date and time as the clock shows it, for what is stamped with it.

namespace tambril {

struct DateTime {
  int year, month, day, hour, minute, second;
};

}  // namespace tambril
