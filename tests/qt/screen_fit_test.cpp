// The fixed layout on a small or highly scaled screen: moved into the free area, and a scale
// factor at which it fits when the desktop's is too large.

#include <gtest/gtest.h>

#include "platform/qt/screen_fit.h"

namespace tambril::qt {
namespace {

TEST(ScreenFit, TheWindowIsMovedIntoTheFreeArea) {
  const QRect screen(0, 0, 683, 512);  // 1024 x 768 at scale 1.5
  struct Case { QPoint at; QSize frame; QPoint placed; };
  for (const Case& c : {Case{{68, 75}, {648, 459}, {35, 53}},   // the restored place runs off
                        Case{{10, 20}, {600, 400}, {10, 20}},   // inside already
                        Case{{-5, -9}, {600, 400}, {0, 0}},
                        Case{{68, 75}, {900, 700}, {0, 0}}}) {  // too large: its top left shows
    EXPECT_EQ(placeInside(c.at, c.frame, screen), c.placed) << c.at.x() << "," << c.at.y();
  }
  EXPECT_EQ(placeInside({68, 75}, {648, 459}, QRect(100, 30, 1000, 700)), QPoint(100, 75));  // a side panel
}

TEST(ScreenFit, AScaleTooLargeForTheScreenIsCutToOneThatFits) {
  const QSize frame(656, 477);
  struct Case { QSize available; double factor; std::optional<double> fitting; };
  for (const Case& c : {Case{{512, 384}, 2.0, 1.56},           // 1024 x 768 at scale 2
                        Case{{683, 512}, 1.5, std::nullopt},   // fits at 1.5
                        Case{{1024, 768}, 1.0, std::nullopt},
                        Case{{600, 400}, 1.0, std::nullopt}}) {  // never below 1
    SCOPED_TRACE(c.factor);
    const std::optional<double> fitting = fittingScaleFactor(frame, c.available, c.factor);
    ASSERT_EQ(fitting.has_value(), c.fitting.has_value());
    if (fitting) {
      EXPECT_DOUBLE_EQ(*fitting, *c.fitting);
      EXPECT_LE(frame.width() * *fitting / c.factor, c.available.width());
      EXPECT_LE(frame.height() * *fitting / c.factor, c.available.height());
    }
  }
}

}  // namespace
}  // namespace tambril::qt
