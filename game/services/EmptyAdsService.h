#pragma once

#include "game/services/AdsService.h"

// The ads of a build without any: every request is granted at once and nothing is shown.
class ZK_EmptyAdsService : public ZK_IAdsService {
public:
  void Init() override {}
  bool ShowReward(const std::string&, std::function<void(bool)> onEnd) override {
    if (onEnd)
      onEnd(true);
    return true;
  }
  bool ShowInter(const std::string&, std::function<void(bool)> onEnd) override {
    if (onEnd)
      onEnd(true);
    return true;
  }
  bool IsCanShowReward() const override { return true; }
  bool ShowBanner() override { return true; }
  void ResetCoolDown() override {}
};
