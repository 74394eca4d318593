// The one QApplication of the Qt tests, offscreen unless a display is chosen.

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/qt/japanese_translation.h"

namespace {

// Makes the QApplication before the first test and destroys it after the last, so that all widgets
// live within its lifetime; without the Japanese translation the set-up fails.
class QtEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QApplication>(argc_, argv_);
    ASSERT_TRUE(tambril::qt::installJapaneseTranslation(*app_));
  }
  void TearDown() override { app_.reset(); }

 private:
  // QApplication keeps references to these, so they are members that outlive app_.
  int argc_ = 1;
  char name_[8] = "test_qt";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
