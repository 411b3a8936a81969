#pragma once

// The power rule of a launch, as plain arithmetic so the bow, the upgrade screen's preview and the
// tests compute it the same way.
namespace launch_power {

// Defaults of the two factors of the power rule.
constexpr float DefaultStartMultiplier = 1.1f;
constexpr float DefaultPerStep = 0.05f;

// The shot power of a step: start + sqrt(step) x perStep (steps below 0 count as 0).
float PowerForStep(int step, float startMultiplier = DefaultStartMultiplier, float perStep = DefaultPerStep);

// The step a launch flies at: the bought step, held down to gateStep until the gate monster has
// been shot once, and never above spaceCapStep (where power stops growing).
int LaunchStep(int boughtStep, bool gateMonsterShot, int gateStep, int spaceCapStep);

} // namespace launch_power
