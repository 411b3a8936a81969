#pragma once

#include "engine/core/Component.h"

#include <string>

// The interstitial ad between runs, as the run asks for it. The ad service offers itself when it
// wakes (eng::Services::Provide<ZK_Interstitials>(this)); while none is in the game nothing is shown.
class ZK_Interstitials : public eng::Component {
public:
  virtual void ShowInterstitial(const std::string& placement) = 0;
};
