/*
 * Loads the general switches from an asset, then lets the player's profile override two of them.
 * Init replaces the authored control direction and ads switch with the saved ones, and
 * SetControlType changes the direction in memory and in the profile together. Without a game
 * master or profile, both leave the values as they are.
 */
#include "game/core/Settings.h"

#include "engine/core/Registry.h"
#include "game/core/GameMaster.h"
#include "game/persistence/Profile.h"

ENG_REGISTER_ASSET(Settings);

void Settings::Reflect(eng::Fields& fields) {
  fields.Field("Material", Material);
  fields.Field("_isDebug", _isDebug);
  fields.Field("_rateUsShowLevelNumber", _rateUsShowLevelNumber);
  fields.Field("_enableAds", _enableAds);
  fields.Field("_enableSettling", _enableSettling);
  fields.Field("_enableRateUs", _enableRateUs);
  fields.Field("_enableArrowLimit", _enableArrowLimit);
  fields.Field("_isReverseControl", _isReverseControl);
  fields.Field("_noSaveEditor", _noSaveEditor);
  fields.Field("_loadAudioOnStartAsync", _loadAudioOnStartAsync);
  fields.Field("_privacyPolicyUrl", _privacyPolicyUrl);
}

void Settings::Init() {
  ZK_GameMaster* master = ZK_GameMaster::Instance();
  if (!master || !master->Profile)
    return;
  _isReverseControl = master->Profile->LoadDefault<bool>(ProfileVariableType::ControlReverse, true);
  // The profile stores the opposite sense: a saved NoAds of true turns ads off, and no entry
  // leaves them on.
  _enableAds = !master->Profile->LoadDefault<bool>(ProfileVariableType::NoAds, false);
}

void Settings::SetControlType(bool reverse, bool rewrite) {
  ZK_GameMaster* master = ZK_GameMaster::Instance();
  if (!master || !master->Profile)
    return;
  // With a direction already saved, a call with rewrite false changes nothing and sends no event.
  if (master->Profile->IsExist(ProfileVariableType::ControlReverse) && !rewrite)
    return;
  _isReverseControl = reverse;
  master->Profile->Set(ProfileVariableType::ControlReverse, reverse, true);
  try {
    ZK_GameMaster::SendEvent("settings", {{"control_type", reverse}});
  } catch (...) {
    // The choice is stored already; a failing report must not undo it.
  }
}
