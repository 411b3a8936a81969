// What a player sees a second into a shot, rendered offscreen (Mesa's llvmpipe through EGL) while
// the built-in player plays: the world is drawn under a sky, not an empty or one-colour screen.

#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

namespace {

struct Rgb {
  int r, g, b;
};

TEST(RunLookTest, MidFlightTheWorldIsDrawnUnderTheSky) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("longshot-look-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path png = dir / "flight.png";
  // About 10 s of start-up screens, then the draw; frame 800 is a second or two into the flight.
  const std::string command = "SDL_VIDEODRIVER=offscreen '" + std::string(LONGSHOT_BINARY) +
                              "' --autoplay 1 --seed 7 --screenshot '" + png.string() +
                              "' --frames 800 --data-dir '" + (dir / "save").string() + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  auto picture = eng::Image::Load(png.string());
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->Width(), 540);
  ASSERT_EQ(picture->Height(), 960);

  auto at = [&](int x, int yFromTop) {
    const uint8_t* p = &picture->Pixels()[(static_cast<size_t>(yFromTop) * picture->Width() + x) * 4];
    return Rgb{p[0], p[1], p[2]};
  };
  std::set<int> colours;
  int greenBelow = 0, samplesBelow = 0;
  for (int y = 0; y < 960; y += 6) {
    for (int x = 0; x < 540; x += 6) {
      const Rgb c = at(x, y);
      colours.insert((c.r << 16) | (c.g << 8) | c.b);
      if (y > 700 && (x < 150 || x > 390)) { // beside the flight line, below the hint
        ++samplesBelow;
        greenBelow += (c.g > c.r && c.g > c.b) ? 1 : 0;
      }
    }
  }
  EXPECT_GT(colours.size(), 200u) << "a lit, fogged world has many shades";
  EXPECT_GT(greenBelow, samplesBelow / 2) << "the meadow fills the lower screen";
  std::filesystem::remove_all(dir);
}

} // namespace
