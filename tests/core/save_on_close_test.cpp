// Closing the main window with its close box: the program ends at once; para.ini is saved then
// only when the settings dialog asks for it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "trainer_fixture.h"

namespace tambril::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A rig whose settings dialog asks (or not) for para.ini on close.
struct ClosingRig : TrainerRig {
  explicit ClosingRig(bool saveOnClose) { preferences.saveParametersOnClose = saveOnClose; }
};

TEST(SaveOnClose, TheCloseBoxSavesOnlyWhenAsked) {
  for (bool asked : {false, true}) {
    SCOPED_TRACE(asked);
    ClosingRig rig(asked);
    rig.host.command("BUTTON5_ON");  // speed up
    rig.host.command("BUTTON8_ON");  // tone down
    rig.host.close(1s);  // once both have run
    EXPECT_EQ(rig.trainer.run(), 0);
    EXPECT_TRUE(rig.host.boxes().empty());  // no farewell box either way
    if (asked) {
      EXPECT_EQ(contentOf("para.ini"), " 141 \r\n 32 \r\n");
    } else {
      EXPECT_FALSE(fs::exists("para.ini"));
    }
  }
}

TEST(SaveOnClose, ClosingDuringARunSavesTheSettingsOfThatRun) {
  ClosingRig rig(true);
  rig.host.command("BUTTON6_ON");  // speed down
  rig.host.command("BUTTON1_ON");
  rig.host.close(5s);  // in the middle of the text
  EXPECT_EQ(rig.trainer.run(), 0);
  EXPECT_EQ(contentOf("para.ini"), " 139 \r\n 33 \r\n");
}

TEST(SaveOnClose, QuittingStillSavesOnceWhateverTheChoice) {
  ClosingRig rig(false);
  rig.host.command("BUTTON2_ON");
  EXPECT_EQ(rig.trainer.run(), 0);
  EXPECT_EQ(contentOf("para.ini"), " 140 \r\n 33 \r\n");
}

TEST(SaveOnClose, AFailedSaveOnCloseStillEndsTheProgram) {
  ClosingRig rig(true);
  fs::create_directory("para.ini");  // cannot be replaced by a file
  rig.host.close();
  EXPECT_EQ(rig.trainer.run(), 0);
  EXPECT_TRUE(fs::is_directory("para.ini"));
  EXPECT_TRUE(rig.host.boxes().empty());
}

}  // namespace
}  // namespace tambril::testing
