#pragma once
// Lets the events run until the figures a statistics window asked its worker for are shown.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/qt/statistics_window.h"

namespace tambril::qt::testing {

inline void settle(StatisticsWindow& w) {
  if (!w.busy()) return;
  QSignalSpy settled(&w, &StatisticsWindow::settled);
  ASSERT_TRUE(settled.wait(20000));
}

}  // namespace tambril::qt::testing
