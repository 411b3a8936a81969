/*
 * Ties the window's switches to stored choices: the control direction lives in the game's Settings
 * data, sound and vibration in the player's profile, and both are fetched through the game master
 * at each use. Awake copies the stored values into the toggles and then subscribes the handlers,
 * which read the toggle's state and write it back. A widget left unbound on the template, or a
 * missing master, skips just its own piece of work.
 */
#include "game/ui/WindowSettings.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/DataBase.h"
#include "game/core/GameMaster.h"
#include "game/core/Settings.h"
#include "game/persistence/Profile.h"
#include "game/ui/AudioManager.h"

ENG_REGISTER_COMPONENT(ZK_WindowSettings);

namespace {

Profile* PlayerProfile() {
  ZK_GameMaster* master = ZK_GameMaster::Instance();
  return master ? master->Profile.get() : nullptr;
}

::Settings* GameSettings() {
  ZK_GameMaster* master = ZK_GameMaster::Instance();
  if (!master || !master->Data())
    return nullptr;
  // The caller gets a bare pointer with no share in ownership, so use it at once and don't keep
  // it.
  return master->Data()->LoadData<::Settings>().get();
}

} // namespace

void ZK_WindowSettings::Reflect(eng::Fields& fields) {
  fields.Field("_root", _root);
  fields.Field("_homeButton", _homeButton);
  fields.Field("_ver", _ver);
  fields.Field("_toggleControl", _toggleControl);
  fields.Field("_toggleSound", _toggleSound);
  fields.Field("_toggleVibro", _toggleVibro);
  fields.Field("_restoreButton", _restoreButton);
}

void ZK_WindowSettings::Awake() {
  ZK_WindowBase::Awake();
  // The stored choices are shown without notifying: showing a setting must not store it again.
  if (_toggleControl)
    if (::Settings* settings = GameSettings())
      _toggleControl->SetIsOn(settings->IsReverseControl(), false);
  // With no stored choice, vibration and sound both show as on.
  if (Profile* profile = PlayerProfile()) {
    if (_toggleVibro)
      _toggleVibro->SetIsOn(profile->LoadDefault<bool>(ProfileVariableType::VibroOn, true), false);
    if (_toggleSound)
      _toggleSound->SetIsOn(profile->LoadDefault<bool>(ProfileVariableType::SoundOn, true), false);
  }
  if (_toggleControl)
    _toggleControl->OnValueChanged().Add([this](bool) { OnClickToggleControl(); });
  if (_toggleSound)
    _toggleSound->OnValueChanged().Add([this](bool) { OnClickSound(); });
  if (_toggleVibro)
    _toggleVibro->OnValueChanged().Add([this](bool) { OnClickVibro(); });
  if (_homeButton)
    _homeButton->OnClick().Add([this] { OnClickHome(); });
  if (_restoreButton)
    _restoreButton->OnClick().Add([this] { OnClickRestore(); });
}

void ZK_WindowSettings::OnClickToggleControl() {
  if (!_toggleControl)
    return;
  // Switch on means reversed control, matching what Awake reads through IsReverseControl.
  if (::Settings* settings = GameSettings())
    settings->SetControlType(_toggleControl->IsOn(), true);
}

void ZK_WindowSettings::OnClickSound() {
  if (!_toggleSound)
    return;
  // The choice is stored before the audio manager is told, so anything reading SoundOn during
  // OnChangeAudio gets the new value.
  if (Profile* profile = PlayerProfile())
    profile->Set(ProfileVariableType::SoundOn, _toggleSound->IsOn(), true);
  if (ZK_AudioManager* audio = ZK_AudioManager::Instance())
    audio->OnChangeAudio();
}

void ZK_WindowSettings::OnClickVibro() {
  if (!_toggleVibro)
    return;
  if (Profile* profile = PlayerProfile())
    profile->Set(ProfileVariableType::VibroOn, _toggleVibro->IsOn(), true);
}

void ZK_WindowSettings::OnClickHome() {
  if (ZK_AudioManager* audio = ZK_AudioManager::Instance())
    audio->PlayOneShot("ButtonClick");
}

void ZK_WindowSettings::OnClickRestore() {
  ZK_GameMaster* master = ZK_GameMaster::Instance();
  ::PurchaseService* purchases = master ? master->PurchaseService() : nullptr;
  if (!purchases)
    return;
  eng::Ref<eng::ui::Text> caption =
      _restoreButton ? _restoreButton->Owner().GetComponentInChildren<eng::ui::Text>() : nullptr;
  if (caption)
    caption->SetText("Restoring...");
  // The callback holds the caption's handle rather than this and tests it again, because the
  // answer may come after the window is destroyed. A count of 2 shows "Purchases restored"; 0
  // shows "Nothing to restore".
  purchases->RestorePurchases([caption](int restored) {
    if (caption)
      caption->SetText(restored > 0 ? "Purchases restored" : "Nothing to restore");
  });
}
