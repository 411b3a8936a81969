/*
 * Works out shot power from a step, and the step a launch uses.
 */
#include "game/economy/LaunchPower.h"

#include <algorithm>
#include <cmath>

namespace launch_power {

float PowerForStep(int step, float startMultiplier, float perStep) {
  return startMultiplier + std::sqrt(static_cast<float>(std::max(step, 0))) * perStep;
}

int LaunchStep(int boughtStep, bool gateMonsterShot, int gateStep, int spaceCapStep) {
  int step = boughtStep;
  // Bought 30, gate 10, cap 20: step 10 before the monster is shot, 20 after.
  if (gateStep < step && !gateMonsterShot)
    step = gateStep;
  return std::min(spaceCapStep, step);
}

} // namespace launch_power
