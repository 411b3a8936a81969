#pragma once

// A fresh engine and no tweens for every tween test, and helpers to step exact frames.

#include "../EngineTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

class TweenTest : public enginetest::EngineTest {
protected:
  void SetUp() override {
    enginetest::EngineTest::SetUp();
    eng::Tween::KillAll();
  }
  void TearDown() override {
    eng::Tween::KillAll();
    enginetest::EngineTest::TearDown();
  }

  // Frames of a quarter second: exact in binary, so the timeline lands on the points tested.
  static void Quarters(int frames) { enginetest::StepFrames(frames, 0.25); }
};
