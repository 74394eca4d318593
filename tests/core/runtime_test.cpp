// The command queue, the key queue and the execution primitives, on the scripted host.
#include "app/runtime.h"

#include <gtest/gtest.h>

#include "platform/test/scripted_host.h"

namespace tambril {
namespace {

using namespace std::chrono_literals;
using testing::ScriptedHost;

// Drives a Runtime on the scripted host, which brings in commands and keys as its clock moves on.
// What the runtime starts goes through handler into ran, so the tests read the order and nesting
// of commands from that list. step and stepUntil start a queued command only while no other is
// running, waitForCommand does so even inside a handler, and readKey and timedWait leave commands
// queued. Closing the window breaks off a wait by throwing ProgramEnd.
struct RuntimeTest : ::testing::Test {
  ScriptedHost host;
  std::vector<std::string> ran;
  std::function<void(const std::string&)> handler = [this](const std::string& name) { ran.push_back(name); };
  // handler is reached through this at call time, so a test can replace it after rt has been
  // built.
  Runtime rt{host, [this](command::Id command) { handler(command::handlerName(command)); }};
};

TEST_F(RuntimeTest, StepsRunQueuedCommandsOneAtATimeInOrder) {
  host.command("LTXT_ON");
  host.command("LRDM_ON");
  rt.step();
  EXPECT_EQ(ran, (std::vector<std::string>{"LTXT_ON"}));
  rt.step();
  EXPECT_EQ(ran, (std::vector<std::string>{"LTXT_ON", "LRDM_ON"}));
  rt.step();
  EXPECT_EQ(ran.size(), 2u);
}

TEST_F(RuntimeTest, CommandsNeverNestAtSteps) {
  // A handler that loops with steps (a run) must not start the commands queued meanwhile.
  handler = [this](const std::string& name) {
    // The marks make nesting visible: a command started inside another would log its opening mark
    // before the other's closing one. The five steps last 500 ms, past the arrival of both later
    // commands.
    ran.push_back(name + ">");
    if (name == "BUTTON1_ON")
      for (int i = 0; i < 5; ++i) rt.stepUntil(host.now() + 100ms);
    ran.push_back("<" + name);
  };
  host.command("BUTTON1_ON");
  host.command("BUTTON3_ON", 150ms);
  host.command("BUTTON1_ON", 200ms);
  rt.waitForCommand();
  EXPECT_EQ(ran, (std::vector<std::string>{"BUTTON1_ON>", "<BUTTON1_ON"}));
  EXPECT_EQ(rt.queuedCommands(), 2u);
  rt.step();
  rt.step();
  EXPECT_EQ(ran, (std::vector<std::string>{"BUTTON1_ON>", "<BUTTON1_ON", "BUTTON3_ON>", "<BUTTON3_ON", "BUTTON1_ON>", "<BUTTON1_ON"}));
}

TEST_F(RuntimeTest, TheMainProgramRunsACommandAtItsNextStep) {
  host.command("ENG_ON", 50ms);
  rt.stepUntil(host.now() + 100ms);
  EXPECT_EQ(ran, (std::vector<std::string>{"ENG_ON"}));
  EXPECT_FALSE(rt.commandRunning());
}

TEST_F(RuntimeTest, WaitForCommandSleepsUntilOneArrivesAndRunsItWithTheFlagSet) {
  bool flagSeen = false;
  handler = [&](const std::string& name) {
    ran.push_back(name);
    flagSeen = rt.commandRunning();
  };
  host.command("BUTTON1_ON", 3s);
  rt.waitForCommand();
  EXPECT_EQ(ran, (std::vector<std::string>{"BUTTON1_ON"}));
  EXPECT_TRUE(flagSeen);
  EXPECT_FALSE(rt.commandRunning());
  EXPECT_EQ(host.elapsed(), 3s);
}

TEST_F(RuntimeTest, WaitForCommandRunsCommandsEvenInsideAHandler) {
  handler = [this](const std::string& name) {
    ran.push_back(name);
    if (name == "HLP_ON") rt.waitForCommand();
  };
  host.command("HLP_ON");
  host.command("BUTTON10_ON", 1s);
  rt.waitForCommand();
  EXPECT_EQ(ran, (std::vector<std::string>{"HLP_ON", "BUTTON10_ON"}));
}

TEST_F(RuntimeTest, AKeyReadStartsNoCommand) {
  host.command("LBK_ON", 1s);
  host.key('a', 2s);
  EXPECT_EQ(rt.readKey(), "a");
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(rt.queuedCommands(), 1u);
  rt.step();
  EXPECT_EQ(ran, (std::vector<std::string>{"LBK_ON"}));
}

TEST_F(RuntimeTest, TimedWaitLastsItsTicksAndStartsNoCommand) {
  host.command("CW_ON", 100ms);
  // 80 ticks of 10 ms make the 800 ms below.
  rt.timedWait(80);
  EXPECT_EQ(host.elapsed(), 800ms);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(rt.queuedCommands(), 1u);
}

TEST_F(RuntimeTest, PollKeyReturnsAtOnce) {
  EXPECT_EQ(rt.pollKey(), "");
  host.keys("xy");
  // Scripted keys reach the queue when the host is stepped; pollKey takes what is already there.
  rt.step();
  EXPECT_EQ(rt.pollKey(), "x");
  EXPECT_EQ(rt.pollKey(), "y");
  EXPECT_EQ(rt.pollKey(), "");
  EXPECT_EQ(host.elapsed(), 0s);
}

TEST_F(RuntimeTest, The65thCommandIsDroppedWithoutNotice) {
  for (int i = 0; i < 65; ++i) host.command(static_cast<command::Id>(i));
  rt.step();  // delivers all, runs the first
  // 64 of the 65 are kept and one has run, which leaves 63. The last to run is id 63, and id 64 is
  // lost.
  EXPECT_EQ(rt.queuedCommands(), 63u);
  while (rt.queuedCommands() > 0) rt.step();
  ASSERT_EQ(ran.size(), 64u);
  EXPECT_EQ(ran.back(), command::handlerName(static_cast<command::Id>(63)));
  EXPECT_TRUE(host.beeps().empty());
}

TEST_F(RuntimeTest, The257thKeyBeepsAndIsDropped) {
  for (int i = 0; i < 257; ++i) host.key(static_cast<unsigned char>('a' + i % 26));
  rt.step();
  EXPECT_EQ(rt.queuedKeys(), 256u);
  // One beep for the one key over 256, whereas a command over its limit is dropped silently.
  EXPECT_EQ(host.beeps().size(), 1u);
}

TEST_F(RuntimeTest, ClosingTheWindowEndsTheProgramFromInsideAnyWait) {
  host.close(5s);
  // 1000 ticks would last 10 s; the close cuts the wait off at 5 s.
  EXPECT_THROW(rt.timedWait(1000), ProgramEnd);
  EXPECT_EQ(host.elapsed(), 5s);
}

TEST_F(RuntimeTest, ClosingEndsAKeyReadInsteadOfHanging) {
  host.close(1s);
  // No key is scripted, so the close is what ends this read.
  EXPECT_THROW(rt.readKey(), ProgramEnd);
}

}  // namespace
}  // namespace tambril
