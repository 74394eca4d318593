// The audio output's device policy, against streams whose server the test plays: whatever the
// server does, the voice is on the null output or on one stream, a new stream is taken only
// between runs, and the user is told each change once.
#include "platform/qt/audio_output.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <deque>
#include <vector>

namespace tambril::qt {
namespace {

using namespace std::chrono_literals;
using pulse::StreamState;
using Clock = std::chrono::steady_clock;

// A stream's server side, kept by the test: what the stream reports and what was done to it.
struct ServerSide {
  StreamState state = StreamState::Connecting;
  std::string failure;
  bool suspended = false;
  Clock::time_point lastRequest = Clock::now();
  std::optional<int64_t> cut;
  bool alive = true;
  bool live = false;
  std::vector<bool> corks;  // each setCorked
  int cutsHandled = 0;
  std::string device;    // the output it was opened on
  bool missing = false;  // lost because the server has no output of that name
  bool movedAway = false;
  int playNows = 0;
  std::function<void()> changed;
};

class FakeStream final : public DeviceStream {
 public:
  explicit FakeStream(ServerSide& side) : side_(side) {}
  ~FakeStream() override { side_.alive = false; }
  StreamState waitSettled(Clock::time_point) override { return side_.state; }
  StreamState state() const override { return side_.state; }
  std::string failure() const override { return side_.failure; }
  bool suspended() const override { return side_.suspended; }
  Clock::time_point lastRequest() const override { return side_.lastRequest; }
  void goLive() override { side_.live = true; }
  void setCorked(bool corked) override { side_.corks.push_back(corked); }
  std::optional<int64_t> takeCut() override { return std::exchange(side_.cut, std::nullopt); }
  void cutHandled() override { ++side_.cutsHandled; }
  void playNow() override { ++side_.playNows; }
  bool deviceMissing() const override { return side_.missing; }
  bool takeMovedAway() override { return std::exchange(side_.movedAway, false); }
  const std::string& device() const override { return side_.device; }

 private:
  ServerSide& side_;
};

constexpr OutputTiming kTiming{.openWait = 60ms, .runWait = 10ms, .idleAfter = 30ms, .stallLimit = 300ms,
                               .retryEvery = 120ms};

// An output whose streams start as `first` says, each later one connecting until the test says.
struct Rig {
  explicit Rig(StreamState first, std::string failure = {}) {
    output = std::make_unique<AudioOutput>(
        [this, first, failure](morse::VoiceService&, const std::string& device, bool live,
                               std::function<void()> changed) {
          ServerSide& side = sides.emplace_back();
          side.device = device;
          if (sides.size() == 1) side.state = first, side.failure = failure;
          side.live = live;
          side.changed = std::move(changed);
          return std::make_unique<FakeStream>(side);
        },
        kTiming);
    output->setStatusListener([this](SoundStatus s) { told.push_back(s); });
  }
  bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 3000); }
  // Tells the output that the stream changed, from the stream's side, and lets it react.
  void change(ServerSide& side) {
    side.changed();
    QTest::qWait(5);
  }

  std::deque<ServerSide> sides;
  std::vector<SoundStatus> told;
  std::unique_ptr<AudioOutput> output;
};

TEST(AudioOutputDevice, WithoutAFirstStreamTheVoiceIsSilentUntilOneIsHad) {
  struct Case {
    const char* name;
    StreamState first;
  };
  // No server at all; a server that takes the connection and never answers.
  for (const Case& c : {Case{"lost", StreamState::Lost}, Case{"connecting", StreamState::Connecting}}) {
    SCOPED_TRACE(c.name);
    Rig rig(c.first, "no sound server");
    EXPECT_EQ(rig.output->device(), c.first == StreamState::Lost ? SoundDevice::Silent : SoundDevice::Waiting);
    ASSERT_TRUE(rig.waitFor([&] { return rig.output->device() == SoundDevice::Silent; }));
    EXPECT_EQ(rig.told, std::vector<SoundStatus>{SoundStatus::NoServer});
    EXPECT_FALSE(rig.output->beep()) << "no stream to carry it";
    // Tried again, the one still connecting given up.
    ASSERT_TRUE(rig.waitFor([&] { return rig.sides.size() == 2; }));
    EXPECT_FALSE(rig.sides[0].alive);
    EXPECT_FALSE(rig.sides[1].live);
    rig.sides[1].state = StreamState::Playing;
    ASSERT_TRUE(rig.waitFor([&] { return rig.output->device() == SoundDevice::Stream; }));
    EXPECT_TRUE(rig.sides[1].live);
    EXPECT_EQ(rig.told, (std::vector<SoundStatus>{SoundStatus::NoServer, SoundStatus::Back}));
    QTest::qWait(2 * kTiming.retryEvery.count());
    EXPECT_EQ(rig.sides.size(), 2u) << "no stream is tried while one plays";
  }
}

TEST(AudioOutputDevice, AStreamLostInARunFallsBackAndTheNextIsTakenOnlyAfterTheRun) {
  struct Case {
    const char* name;
    std::function<void(ServerSide&)> fault;
  };
  const Case cases[] = {
      {"killed", [](ServerSide& s) { s.state = StreamState::Lost, s.failure = "the sound server went away"; }},
      {"wedged", [](ServerSide& s) { s.lastRequest = Clock::now() - 2 * kTiming.stallLimit; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(StreamState::Playing);
    ASSERT_EQ(rig.output->device(), SoundDevice::Stream);
    EXPECT_TRUE(rig.sides[0].live);
    rig.output->openSound();
    c.fault(rig.sides[0]);
    rig.change(rig.sides[0]);
    rig.output->notesLeft(1);
    EXPECT_EQ(rig.output->device(), SoundDevice::Silent);
    EXPECT_FALSE(rig.sides[0].alive);
    EXPECT_EQ(rig.told, std::vector<SoundStatus>{SoundStatus::Lost});
    ASSERT_TRUE(rig.waitFor([&] { return rig.sides.size() == 2; }));
    rig.sides[1].state = StreamState::Playing;
    rig.change(rig.sides[1]);
    QTest::qWait(2 * kTiming.retryEvery.count());
    EXPECT_EQ(rig.output->device(), SoundDevice::Silent) << "taken in the middle of a run";
    rig.output->closeSound();
    rig.output->openSound();
    EXPECT_EQ(rig.output->device(), SoundDevice::Stream) << "not taken right behind the run";
    EXPECT_TRUE(rig.sides[1].live);
    EXPECT_EQ(rig.told, (std::vector<SoundStatus>{SoundStatus::Lost, SoundStatus::Back}));
    rig.output->closeSound();
  }
}

TEST(AudioOutputDevice, TheStreamIsCorkedWhileIdleAndAStalledCorkedOneIsNotLost) {
  Rig rig(StreamState::Playing);
  ASSERT_TRUE(rig.waitFor([&] { return rig.sides[0].corks == std::vector<bool>{true}; }));
  rig.output->openSound();
  rig.output->openSound();
  EXPECT_EQ(rig.sides[0].corks, (std::vector<bool>{true, false})) << "uncorked once, with one lock";
  rig.output->closeSound();
  ASSERT_TRUE(rig.waitFor([&] { return rig.sides[0].corks.size() == 3; }));
  // A corked stream is asked for nothing: that is no stall.
  rig.sides[0].lastRequest = Clock::now() - 2 * kTiming.stallLimit;
  rig.output->notesLeft(1);
  EXPECT_EQ(rig.output->device(), SoundDevice::Stream);
  // A beep uncorks it for its time.
  rig.sides[0].lastRequest = Clock::now();
  EXPECT_TRUE(rig.output->beep());
  EXPECT_EQ(rig.sides[0].corks.back(), false);
  EXPECT_TRUE(rig.told.empty());
}

TEST(AudioOutputDevice, ASuspendedSinkPausesARunAndTheCutIsPlayedAgain) {
  Rig rig(StreamState::Playing);
  // Idle, a suspension matters to nobody.
  rig.sides[0].suspended = true;
  rig.change(rig.sides[0]);
  EXPECT_TRUE(rig.told.empty());
  rig.output->openSound();
  rig.output->notesLeft(1);
  EXPECT_EQ(rig.told, std::vector<SoundStatus>{SoundStatus::Paused});
  rig.sides[0].cut = 0;
  rig.change(rig.sides[0]);
  EXPECT_EQ(rig.sides[0].cutsHandled, 1);
  rig.sides[0].suspended = false;
  rig.sides[0].lastRequest = Clock::now();
  rig.change(rig.sides[0]);
  EXPECT_EQ(rig.told, (std::vector<SoundStatus>{SoundStatus::Paused, SoundStatus::Resumed}));
  EXPECT_EQ(rig.output->device(), SoundDevice::Stream);
  rig.output->closeSound();
}

TEST(AudioOutputDevice, AChosenOutputIsTakenAtARunAndOneThatIsMissingFallsBackToTheDefault) {
  Rig rig(StreamState::Playing);
  ASSERT_EQ(rig.output->device(), SoundDevice::Stream);
  std::string chosen = "usb_headset";
  rig.output->followOutputDevice(chosen);
  ASSERT_EQ(rig.sides.size(), 2u);
  EXPECT_EQ(rig.sides[1].device, "usb_headset");
  rig.sides[1].state = StreamState::Playing;
  rig.output->openSound();
  EXPECT_FALSE(rig.sides[0].alive) << "the default's stream gave way";
  EXPECT_TRUE(rig.sides[1].live);
  rig.output->startSound();
  EXPECT_EQ(rig.sides[1].playNows, 1) << "a key's notes are written over the buffered silence";
  rig.output->closeSound();

  // Chosen again, but gone: told once, and the default is tried in its place.
  chosen = "gone";
  rig.output->openSound();
  ASSERT_EQ(rig.sides.size(), 3u);
  EXPECT_EQ(rig.sides[2].device, "gone");
  rig.sides[2].missing = true;
  rig.sides[2].state = StreamState::Lost;
  rig.change(rig.sides[2]);
  EXPECT_EQ(rig.told, std::vector<SoundStatus>{SoundStatus::DeviceMissing});
  ASSERT_EQ(rig.sides.size(), 4u);
  EXPECT_EQ(rig.sides[3].device, "");
  EXPECT_TRUE(rig.sides[1].alive) << "the stream there plays the run on";
  rig.output->closeSound();
}

}  // namespace
}  // namespace tambril::qt
