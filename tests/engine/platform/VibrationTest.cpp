// The desktop vibration stand-in: the setting is obeyed, and what was asked for is observable.

#include "engine/platform/Vibration.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

// Checks that vibration requests are refused and left unrecorded while the setting is off, and
// that the record stays bounded. The setting and the record are static and outlive a test, so the
// fixture resets both before and after each one.
class VibrationTest : public ::testing::Test {
protected:
  void SetUp() override {
    eng::Vibration::SetEnabled(true);
    eng::Vibration::ClearRecorded();
  }
  void TearDown() override { SetUp(); }
};

TEST_F(VibrationTest, VibratesOnlyWhileEnabled) {
  // Must exist before the first request, or the "Heavy" line counted below would be missed.
  eng::LogCapture log;
  EXPECT_TRUE(eng::Vibration::Vibrate(eng::HapticKind::Heavy));
  eng::Vibration::SetEnabled(false);
  EXPECT_FALSE(eng::Vibration::Vibrate(eng::HapticKind::Light));
  eng::Vibration::SetEnabled(true);
  EXPECT_TRUE(eng::Vibration::Vibrate(eng::HapticKind::Success));
  const auto& recorded = eng::Vibration::Recorded();
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0].kind, eng::HapticKind::Heavy);
  EXPECT_EQ(recorded[1].kind, eng::HapticKind::Success);
  EXPECT_EQ(log.Count(eng::LogLevel::Debug, "vibrate: Heavy"), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Debug, "vibrate: Light"), 0);
}

TEST_F(VibrationTest, KeepsOnlyTheLatestRecords) {
  // 300 requests overflow the 256 kept. Only the last is Failure, so finding it at the back shows
  // that old entries make way for new ones.
  for (int i = 0; i < 300; ++i)
    eng::Vibration::Vibrate(i == 299 ? eng::HapticKind::Failure : eng::HapticKind::Selection);
  EXPECT_EQ(eng::Vibration::Recorded().size(), 256u);
  EXPECT_EQ(eng::Vibration::Recorded().back().kind, eng::HapticKind::Failure);
}

} // namespace
