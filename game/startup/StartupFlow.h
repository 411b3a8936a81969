#pragma once

#include <string>

// The scene names of the start-up chain and the one choice several controllers share.
struct StartupFlow {
  static constexpr const char* SplashScene = "ZK_Splash";
  static constexpr const char* InitializeScene = "ZK_Initialize";
  static constexpr const char* AgreementScene = "Agreement";
  static constexpr const char* OpeningScene = "ZK_Opening";
  static constexpr const char* GameScene = "ZK_FullGame";

  // The game once the opening has been seen (tutorial step not 0), the opening otherwise.
  static std::string SceneAfterAgreement();
};
