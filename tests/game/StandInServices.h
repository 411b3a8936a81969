#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "game/flight/BowTutorial.h"
#include "game/flight/RunEndScreens.h"
#include "game/services/AdsService.h"

#include <functional>
#include <string>
#include <vector>

// Stand-ins for the screens and services a run asks questions of, answering through functions a
// test sets. Each offers itself when it wakes and survives scene loads, as the real ones will.
class TestTutorial : public ZK_BowTutorial {
  ENG_TYPE(TestTutorial)
public:
  std::function<bool()> canUseBow = [] { return true; };
  std::function<int()> step = [] { return 0; };
  std::function<void()> nextStep = [] {};
  std::function<void()> showStepElements = [] {};
  std::function<void()> hideStepElements = [] {};

  void Awake() override { eng::Services::Provide<ZK_BowTutorial>(this); }
  bool CanUseBow() const override { return canUseBow(); }
  int Step() const override { return step(); }
  void NextStep() override { nextStep(); }
  void ShowStepElements() override { showStepElements(); }
  void HideStepElements() override { hideStepElements(); }
};

class TestSecondWind : public ZK_SecondWindScreen {
  ENG_TYPE(TestSecondWind)
public:
  std::function<bool()> used = [] { return false; };
  std::function<void()> show = [] {};

  void Awake() override { eng::Services::Provide<ZK_SecondWindScreen>(this); }
  bool SecondWindUsed() const override { return used(); }
  void ShowSecondWind() override { show(); }
};

class TestCompletion : public ZK_CompletionScreen {
  ENG_TYPE(TestCompletion)
public:
  std::function<void()> show = [] {};

  void Awake() override { eng::Services::Provide<ZK_CompletionScreen>(this); }
  void Show(bool, float, bool) override { show(); }
};

// Records the placements a run asks ads for; hand it to ZK_GameMaster::SetAdsService. Shows
// nothing, and answers every request with `grant`.
class TestAds : public ZK_IAdsService {
public:
  std::vector<std::string> inters;
  std::vector<std::string> rewards;
  std::vector<bool> consents;
  bool grant = false;

  void Init() override {}
  bool ShowReward(const std::string& from, std::function<void(bool)> onEnd) override {
    rewards.push_back(from);
    return Answer(onEnd);
  }
  bool ShowInter(const std::string& from, std::function<void(bool)> onEnd) override {
    inters.push_back(from);
    return Answer(onEnd);
  }
  bool IsCanShowReward() const override { return grant; }
  bool ShowBanner() override { return false; }
  void ResetCoolDown() override {}
  void SetUserConsent(bool consent) override { consents.push_back(consent); }

private:
  bool Answer(const std::function<void(bool)>& onEnd) const {
    if (onEnd)
      onEnd(grant);
    return grant;
  }
};

// A stand-in service, kept across scene loads like the real ones.
template <typename T>
T* AddService() {
  eng::GameObject* object = eng::Engine::CreateObject(std::string(T::StaticTypeName));
  eng::Engine::KeepAlive(object);
  return object->AddComponent<T>();
}
