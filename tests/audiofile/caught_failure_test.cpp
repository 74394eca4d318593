// A worker's body: whatever it throws comes back as a failure with its text, never out of the
// thread (where it would end the program).

#include "audiofile/caught_failure.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

namespace tambril::audiofile {
namespace {

TEST(CaughtFailure, WhatAWorkerThrowsIsReportedAsItsFailure) {
  struct Case {
    std::function<bool()> job;
    bool ok;
    std::string error;
  };
  const Case cases[] = {
      {[] { return true; }, true, ""},
      {[] { return false; }, false, ""},
      {[]() -> bool { throw std::bad_alloc(); }, false, "out of memory"},
      {[]() -> bool { throw std::runtime_error("disk on fire"); }, false, "disk on fire"},
      {[]() -> bool { throw 7; }, false, "an unexpected failure"},
  };
  for (const Case& c : cases) {
    bool ok = !c.ok;
    std::string error;
    std::thread([&] { ok = runCatchingFailure(c.job, error); }).join();
    EXPECT_EQ(ok, c.ok) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace tambril::audiofile
