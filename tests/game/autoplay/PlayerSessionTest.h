#pragma once

#include "../GameTestSupport.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Input.h"

#include <cstdio>
#include <string>

// A session of the built-in player on a phone-shaped screen, its lines printed into a temporary
// file, with short ads so that a session of runs stays quick.
class PlayerSessionTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    eng::Input::Reset();
    eng::Input::SetScreenSize({540.f, 960.f});
    eng::AdNetwork::Control().rewardCountdown = 2.0;
    eng::AdNetwork::Control().loadSeconds = 0.2;
    out = std::tmpfile();
  }
  void TearDown() override {
    std::fclose(out);
    eng::Input::Reset();
    GameTest::TearDown();
  }

  // Everything printed so far.
  std::string Printed() const {
    std::rewind(out);
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
      text.append(buffer, n);
    return text;
  }

  std::FILE* out = nullptr;
};
