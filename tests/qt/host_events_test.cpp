// The host's event primitives: waiting sleeps until an event or the deadline and never spins.

#include "qt_test_support.h"

namespace tambril::qt::testing {
namespace {

using HostEventsTest = HostTest;

TEST_F(HostEventsTest, WaitingSleepsUntilTheDeadline) {
  // Each event still pending could end a wait early and add to the count of calls below.
  for (int i = 0; i < 20; ++i) host.pumpEvents();  // what start-up left pending
  const Clock::time_point until = host.now() + std::chrono::milliseconds(60);
  int calls = 0;
  while (host.now() < until) {
    // A wait may return before the deadline because of some event, so the clock is read again
    // after each one; an undisturbed run needs a single call.
    host.waitEvents(until);
    ++calls;
  }
  // A spinning wait would come back thousands of times.
  EXPECT_LE(calls, 3);
}

TEST_F(HostEventsTest, WaitingEndsWhenAnEventArrives) {
  bool delivered = false;
  // The wait below gets the largest time point as its deadline, so it is the timer's event that
  // has to end it.
  QTimer::singleShot(20, [&] { delivered = true; });
  const Clock::time_point start = host.now();
  while (!delivered && host.now() - start < std::chrono::seconds(10)) host.waitEvents(Clock::time_point::max());
  EXPECT_TRUE(delivered);
}

TEST_F(HostEventsTest, AClickDuringAWaitIsDeliveredAsACommand) {
  showWindow();
  QTimer::singleShot(10, [&] { QTest::mouseClick(control("Button9"), Qt::LeftButton); });
  while (inbox.commands.empty()) host.waitEvents(host.now() + std::chrono::seconds(10));
  EXPECT_EQ(inbox.commands, std::vector<std::string>{"BUTTON9_ON"});
}

TEST_F(HostEventsTest, ADeadlineInThePastDoesNotSleep) {
  // An event left over would end the wait and hide a sleep. The time remaining is then minus one
  // second, which must count as zero and not as no limit.
  for (int i = 0; i < 20; ++i) host.pumpEvents();
  const Clock::time_point start = host.now();
  host.waitEvents(start - std::chrono::seconds(1));
  EXPECT_LT(host.now() - start, std::chrono::seconds(1));
}

TEST_F(HostEventsTest, LocalDateTimeIsToday) {
  const DateTime t = host.localDateTime();
  const QDateTime now = QDateTime::currentDateTime();
  EXPECT_EQ(t.year, now.date().year());
  EXPECT_EQ(t.month, now.date().month());
  EXPECT_GE(t.hour, 0);
  EXPECT_LT(t.hour, 24);
}

}  // namespace
}  // namespace tambril::qt::testing
