#pragma once

#include "engine/core/Fields.h"
#include "game/core/Data.h"

#include <string>

// The general switches of the game, loaded from "Data/Settings".
class Settings : public Data {
  ENG_TYPE(Settings)
public:
  void Reflect(eng::Fields& fields) override;
  // Reads the control direction and the no-ads purchase from the profile.
  void Init() override;

  bool IsDebug() const { return _isDebug; }
  int RateUsShowLevelNumber() const { return _rateUsShowLevelNumber; }
  bool AdsEnable() const { return _enableAds; }
  bool EnableSettling() const { return _enableSettling; }
  bool EnableRateUs() const { return _enableRateUs; }
  bool EnableArrowLimit() const { return _enableArrowLimit; }
  bool IsReverseControl() const { return _isReverseControl; }
  bool NoSaveEditor() const { return _noSaveEditor; }
  bool LoadAudioOnStartAsync() const { return _loadAudioOnStartAsync; }
  // Where the agreement's privacy-policy and user-agreement links lead.
  const std::string& PrivacyPolicyUrl() const { return _privacyPolicyUrl; }

  void SetAds(bool enable) { _enableAds = enable; }
  // Stores the control direction unless the player chose one already (or rewrite is set), and
  // reports the choice.
  void SetControlType(bool reverse, bool rewrite);

  eng::ResourcePath Material; // a 2D physics material; nothing reads it

private:
  bool _isDebug = false;
  int _rateUsShowLevelNumber = 0;
  bool _enableAds = true;
  bool _enableSettling = false;
  bool _enableRateUs = false;
  bool _enableArrowLimit = false;
  bool _isReverseControl = true;
  bool _noSaveEditor = false;
  bool _loadAudioOnStartAsync = false;
  std::string _privacyPolicyUrl;
};
