// The start-up screens' sky picture: a gradient stretched over a whole phone screen shows bands
// wherever neighbouring rows jump by more than one step of colour.

#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(SkyGradientTest, GoesFromTheSkyToThePaleHorizonInSingleSteps) {
  const auto picture = eng::Image::Load(std::string(LONGSHOT_ASSETS_DIR) + "/Textures/SkyGradient.png");
  ASSERT_NE(picture, nullptr);
  ASSERT_GE(picture->Height(), 256) << "rows far apart on a 1920-pixel screen blur into steps";
  auto row = [&](int y) { return &picture->Pixels()[static_cast<size_t>(y) * picture->Width() * 4]; };
  // The palette's sky at the top, the old lowest band at the foot, so the screens keep their look.
  const int top[3] = {0x4F, 0xC3, 0xF7}, foot[3] = {0x8E, 0xDA, 0xFA};
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(row(0)[c], top[c]);
    EXPECT_EQ(row(picture->Height() - 1)[c], foot[c]);
  }
  for (int y = 1; y < picture->Height(); ++y)
    for (int c = 0; c < 4; ++c) {
      const int step = row(y)[c] - row(y - 1)[c];
      EXPECT_TRUE(step == 0 || step == 1) << "row " << y << " channel " << c << " steps by " << step;
    }
}

} // namespace
