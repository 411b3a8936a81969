/*
 * Runs the coin maker button on the game screen. The farm's lock events show or hide it through
 * its canvas group, and a tap clears the stored count of new kids, redraws the badge from it and
 * opens the slot panel. The count lives in the player's profile, not in this component.
 */
#include "game/coinmaker/CoinMakerView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/coinmaker/CoinMakerSetSlotPanel.h"
#include "game/core/GameMaster.h"
#include "game/farm/CoinMakerFarm.h"
#include "game/persistence/Profile.h"
#include "game/ui/AudioManager.h"

#include <cstdlib>
#include <string>

ENG_REGISTER_COMPONENT(ZK_CoinMakerView);

void ZK_CoinMakerView::Reflect(eng::Fields& fields) {
  fields.Field("_kidCounterTitle", _kidCounterTitle);
  fields.Field("_kidCoinIncomePanel", _kidCoinIncomePanel);
  fields.Field("_button", _button);
}

void ZK_CoinMakerView::Awake() {
  // Without a canvas group, SetShown does nothing and IsShown stays false, which also keeps the
  // empty farm slots from opening the panel.
  _group = eng::Ref<eng::ui::CanvasGroup>(Owner().GetComponent<eng::ui::CanvasGroup>());
  if (_button)
    _button->OnClick().Add([this] { ShowKidCoinIncomePanel(); });
}

void ZK_CoinMakerView::Start() {
  RefreshCounter();
  // A look at the open panel without a finger: screenshots and manual checks set this.
  if (std::getenv(OpenAtStartVariable))
    StartRoutine(OpenSoon());
  // Subscribing reports only later changes, so the current lock is checked as well. With no farm
  // the button is hidden.
  if (ZK_CoinMakerFarm* farm = ZK_CoinMakerFarm::Instance()) {
    farm->FarmLocked.Subscribe(this, [this] { Hide(); });
    farm->FarmUnlocked.Subscribe(this, [this] { Show(); });
    if (!farm->Unlocked())
      Hide();
  } else {
    Hide();
  }
}

// Takes the same path as a tap, so it also clears the count of new kids.
eng::Routine ZK_CoinMakerView::OpenSoon() {
  co_await eng::Wait::RealSeconds(OpenAtStartSeconds);
  ShowKidCoinIncomePanel();
}

eng::GameObject* ZK_CoinMakerView::Badge() const {
  eng::Transform* parent = _kidCounterTitle ? _kidCounterTitle->GetTransform().Parent() : nullptr;
  return parent ? &parent->Owner() : nullptr;
}

// A missing profile counts as zero, which hides the badge.
void ZK_CoinMakerView::RefreshCounter() {
  Profile* profile = ZK_GameMaster::PlayerProfile();
  const int count = profile ? profile->LoadDefault<int>(ProfileVariableType::ZK_KidsNotification, 0) : 0;
  if (eng::GameObject* badge = Badge())
    badge->SetActive(count > 0);
  if (_kidCounterTitle)
    _kidCounterTitle->SetText(std::to_string(count));
}

void ZK_CoinMakerView::ShowKidCoinIncomePanel() {
  if (ZK_AudioManager* audio = ZK_AudioManager::Instance())
    audio->PlayOneShot("ButtonClick");
  // The zero must be stored before RefreshCounter reads the count back, or the badge would stay
  // up.
  if (Profile* profile = ZK_GameMaster::PlayerProfile())
    profile->Set(ProfileVariableType::ZK_KidsNotification, 0, true);
  RefreshCounter();
  if (_kidCoinIncomePanel)
    _kidCoinIncomePanel->Activate();
}

void ZK_CoinMakerView::Show() { SetShown(true); }

void ZK_CoinMakerView::Hide() { SetShown(false); }

// The object itself stays active. Alpha alone would leave an unseen button that still catches
// taps, so all three settings change together.
void ZK_CoinMakerView::SetShown(bool shown) {
  if (!_group)
    return;
  _group->SetAlpha(shown ? 1.f : 0.f);
  _group->SetBlocksRaycasts(shown);
  _group->SetInteractable(shown);
}

bool ZK_CoinMakerView::IsShown() const { return _group && _group->Alpha() > 0.f && _group->Interactable(); }
