#pragma once
// What a progress log has put in its file, read once its writer has caught up.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "app/store_progress_log.h"
#include "progress/store.h"

namespace tambril {

inline std::vector<progress::Answer> storedAnswers(StoreProgressLog& log) {
  EXPECT_TRUE(log.waitWritten(std::chrono::seconds(10)));
  auto opened = progress::Store::attach(log.path());
  EXPECT_TRUE(opened.store) << opened.error;
  return opened.store ? opened.store->answers() : std::vector<progress::Answer>{};
}

}  // namespace tambril
