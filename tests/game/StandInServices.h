#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "game/flight/BowTutorial.h"
#include "game/flight/RunEndScreens.h"
#include "game/services/Interstitials.h"

#include <functional>
#include <string>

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
  void ShowCompletion() override { show(); }
};

class TestInterstitials : public ZK_Interstitials {
  ENG_TYPE(TestInterstitials)
public:
  std::function<void(const std::string&)> show = [](const std::string&) {};

  void Awake() override { eng::Services::Provide<ZK_Interstitials>(this); }
  void ShowInterstitial(const std::string& placement) override { show(placement); }
};

// A stand-in service, kept across scene loads like the real ones.
template <typename T>
T* AddService() {
  eng::GameObject* object = eng::Engine::CreateObject(std::string(T::StaticTypeName));
  eng::Engine::KeepAlive(object);
  return object->AddComponent<T>();
}
