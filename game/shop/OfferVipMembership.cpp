/*
 * Drives the membership pop-up from scene start to purchase. Awake wires the buttons, then Start
 * launches a routine that waits a frame, fills in rewards, kid and prices from the shop data, and
 * reads the profile to choose between paying a member's daily skipers and making the offer. Show
 * and Hide work through the canvas group and leave the object active. Two run-wide flags, shared
 * by all instances, keep scene reloads from counting an opening twice or popping up twice.
 */
#include "game/shop/OfferVipMembership.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Registry.h"
#include "engine/core/Services.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameMaster.h"
#include "game/economy/CoinsCurrency.h"
#include "game/economy/SkipersCurrency.h"
#include "game/flight/BowTutorial.h"
#include "game/meta/couples/Couples.h"
#include "game/persistence/Profile.h"
#include "game/shop/Shop.h"
#include "game/shop/ShopNoAdsSlot.h"
#include "game/shop/ShopRewards.h"
#include "game/ui/AudioManager.h"

#include <algorithm>
#include <string>
#include <vector>

ENG_REGISTER_COMPONENT(ZK_OfferVipMembership);

namespace {

constexpr int TutorialStepForOffer = 4;
// The close control starts to appear after 1.5 s and is fully visible at 1.5 + 1 = 2.5 s.
constexpr float CloseDelaySeconds = 1.5f;
constexpr float CloseFadeSeconds = 1.f;
constexpr float BuyPulseSeconds = 1.f;

} // namespace

void ZK_OfferVipMembership::Reflect(eng::Fields& fields) {
  ZK_ShopSlot::Reflect(fields);
  fields.Field("_coinsTitle", _coinsTitle);
  fields.Field("_skipersTitle", _skipersTitle);
  fields.Field("_kidContainer", _kidContainer);
  fields.Field("_openButton", _openButton);
  fields.Field("_close", _close);
  fields.Field("_buy", _buy);
}

void ZK_OfferVipMembership::Awake() {
  ZK_ShopSlot::Awake();
  _group = Owner().GetComponent<eng::ui::CanvasGroup>();
  // Raycasts stay blocked from here until OfferOnStart releases them, one frame after it begins.
  if (eng::ui::CanvasGroup* group = _group.Get())
    group->SetBlocksRaycasts(true);
  if (eng::GameObject* buy = _buy.Get()) {
    // Must be read before Show runs, because the pulse overwrites the transform's scale and
    // measures from this value.
    _buyScale = buy->GetTransform().LocalScale();
    // A buy button that is already set is left alone, since a second listener could run Buy twice
    // for one tap.
    if (!_buyButton)
      if (auto* button = buy->GetComponent<eng::ui::Button>()) {
        _buyButton = button;
        // The handler holds a Ref and tests it, so a click arriving after this component is gone
        // does nothing.
        button->OnClick().Add([self = eng::Ref<ZK_OfferVipMembership>(this)] {
          if (self)
            self->Buy();
        });
      }
  }
  if (auto* open = _openButton ? _openButton->GetComponentInChildren<eng::ui::Button>(true) : nullptr)
    open->OnClick().Add([self = eng::Ref<ZK_OfferVipMembership>(this)] {
      if (self)
        self->Show();
    });
  if (auto* close = _close ? _close->Owner().GetComponent<eng::ui::Button>() : nullptr)
    close->OnClick().Add([self = eng::Ref<ZK_OfferVipMembership>(this)] {
      if (self)
        self->Hide();
    });
}

void ZK_OfferVipMembership::Start() {
  ZK_ShopSlot::Start();
  StartRoutine(OfferOnStart());
}

eng::Routine ZK_OfferVipMembership::OfferOnStart() {
  co_await eng::Wait::Frame();
  if (eng::ui::CanvasGroup* group = _group.Get())
    group->SetBlocksRaycasts(false);
  // An unset productID falls back to the shop's single membership and then takes over its
  // identifier. A productID that is set but doesn't match leaves the offer null, and the texts and
  // prices stay as they were.
  const ZK_Shop::OfferVipMembership* offer = ShopData ? ShopData->FindMembership(productID) : nullptr;
  if (!offer && ShopData && productID.empty())
    offer = &ShopData->VipOfferMembership;
  if (offer) {
    if (productID.empty())
      productID = offer->ID;
    // The clamp comes before the unsigned cast: an authored -1 would otherwise turn into 2^64 - 1
    // steps.
    CoinsReward = shop_rewards::CoinsForSteps(static_cast<uint64_t>(std::max(0, offer->CoinsReward)));
    SkipersReward = std::max(0, offer->EveryDaySkipersReward);
    auto couples = ZK_Couples::Current();
    // Without couples data the kid is null, and ShowKid then leaves the container untouched.
    _kid = couples ? couples->GetCoupleById(offer->Kid) : nullptr;
    ShowKid();
    if (eng::ui::Text* coins = _coinsTitle.Get())
      coins->SetText(ZK_CoinsCurrency::ConvertToCutBack(CoinsReward));
    if (eng::ui::Text* skipers = _skipersTitle.Get())
      skipers->SetText("+" + std::to_string(SkipersReward));
    ShowPrices(offer->Sale, "SALE {}");
  }
  ::Profile* profile = ZK_GameMaster::PlayerProfile();
  if (!profile || !TutorialAllowsOffer() || _showed)
    co_return;
  // Counts one opening per program run, however often the scene reloads. It comes before the
  // member check, so members' openings are counted too.
  if (_isFirstTry) {
    const int opened = profile->LoadDefault<int>(ProfileVariableType::ZK_VipOfferNumberOpenGames, 0);
    profile->Set<int>(ProfileVariableType::ZK_VipOfferNumberOpenGames, opened + 1, true);
    _isFirstTry = false;
  }
  // The existence of this key is what marks a member. This branch ends the routine, so a member
  // reaches neither the open button nor the automatic pop-up.
  if (profile->IsExist(ProfileVariableType::ZK_EveryDaySkipersReward)) {
    // Days of the week, not dates: a member back on the same weekday a week later gets nothing.
    const std::chrono::weekday today = shop_rewards::Today();
    // With no stored day the default is today, so the comparison below finds no change and nothing
    // is paid.
    const auto last =
        profile->LoadDefault<std::chrono::weekday>(ProfileVariableType::ZK_EveryDaySkipersLastDay, today);
    // With Monday stored and Tuesday today, the reward is added and Tuesday is saved; another
    // scene start that Tuesday then pays nothing.
    if (last != today) {
      ZK_SkipersCurrency::Instance()->Add(
          profile->LoadDefault<int>(ProfileVariableType::ZK_EveryDaySkipersReward, 0));
      profile->Set<std::chrono::weekday>(ProfileVariableType::ZK_EveryDaySkipersLastDay, today, true);
    }
    co_return;
  }
  // A non-member gets the button on odd openings as well, when the pop-up stays closed.
  if (eng::GameObject* open = _openButton.Get())
    open->SetActive(true);
  // The first counted opening stores 1, which is odd, so nothing pops up; the second stores 2 and
  // the offer opens. The default of 1 keeps it closed when no count exists.
  if (profile->LoadDefault<int>(ProfileVariableType::ZK_VipOfferNumberOpenGames, 1) % 2 == 0) {
    _showed = true;
    Show();
  }
}

// A running tutorial's step takes precedence over the saved one. With neither a tutorial nor a
// profile the step stays 1, below 4, so the offer is refused; step 4 itself is enough.
bool ZK_OfferVipMembership::TutorialAllowsOffer() {
  int step = 1;
  if (ZK_BowTutorial* tutorial = eng::Services::Find<ZK_BowTutorial>())
    step = tutorial->Step();
  else if (::Profile* profile = ZK_GameMaster::PlayerProfile())
    step = profile->LoadDefault<int>(ProfileVariableType::ZK_TutorialStep, 1);
  return step >= TutorialStepForOffer;
}

void ZK_OfferVipMembership::ShowKid() {
  eng::GameObject* container = _kidContainer.Get();
  if (!container || !_kid)
    return;
  // The children are copied into a list first, so that nothing is destroyed while the transform's
  // own child list is being walked.
  std::vector<eng::GameObject*> old;
  for (eng::Transform* child : container->GetTransform().Children())
    old.push_back(&child->Owner());
  for (eng::GameObject* child : old)
    eng::Engine::DestroyImmediate(child);
  const std::string figure = _kid->GetChild2D();
  if (!figure.empty())
    eng::Loader::Instantiate(figure, &container->GetTransform());
}

void ZK_OfferVipMembership::Show() {
  if (ZK_AudioManager* audio = ZK_AudioManager::Instance())
    audio->PlayOneShot("QV_SpecialOffer");
  if (eng::ui::CanvasGroup* group = _group.Get()) {
    group->SetAlpha(1.f);
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
  }
  // A fade left from an earlier Show is stopped first, or two tweens would write the same colour.
  _closeFade.Kill();
  if (eng::ui::Image* close = _close.Get()) {
    eng::Color transparent = close->GetColor();
    transparent.a = 0.f;
    close->SetColor(transparent);
    // The tween's callbacks share this Ref and check it on each call, because the image may be
    // destroyed during the delay or the fade.
    eng::Ref<eng::ui::Image> image(close);
    _closeFade = eng::Tween::Fade([image] { return image ? image->GetColor() : eng::Color{}; },
                                  [image](const eng::Color& c) {
                                    if (image)
                                      image->SetColor(c);
                                  },
                                  1.f, CloseFadeSeconds)
                     .SetDelay(CloseDelaySeconds)
                     .SetClock(eng::TweenClock::Real)
                     .SetTarget(&close->Owner());
  }
  _buyPulse.Kill();
  if (eng::GameObject* buy = _buy.Get()) {
    eng::Transform& transform = buy->GetTransform();
    // Both ends derive from the authored scale, not the current one, so reopening in mid-pulse
    // causes no drift. An authored 1 swings from 0.95 to 1.05 in one second and back in the next,
    // with z unchanged.
    const eng::Vec3 small{_buyScale.x * 0.95f, _buyScale.y * 0.95f, _buyScale.z};
    transform.SetLocalScale(small);
    _buyPulse = eng::Tween::Scale(transform, eng::Vec3{_buyScale.x * 1.05f, _buyScale.y * 1.05f, _buyScale.z},
                                  BuyPulseSeconds)
                    .SetEase(eng::Ease::InOutSine)
                    .SetLoops(-1, eng::LoopType::Yoyo)
                    .SetClock(eng::TweenClock::Real);
  }
}

// Clearing the alpha alone would leave an invisible panel catching taps, so interaction and
// raycasts are switched off with it.
void ZK_OfferVipMembership::Hide() {
  if (eng::ui::CanvasGroup* group = _group.Get()) {
    group->SetAlpha(0.f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
}

// The membership also removes ads, so the start panel's ads button goes along with this offer's
// own open button. Either may be absent from the scene.
void ZK_OfferVipMembership::OnGranted() {
  if (eng::GameObject* button = eng::Engine::Find(ZK_ShopNoAdsSlot::StartPanelAdsButton))
    button->SetActive(false);
  Hide();
  if (eng::GameObject* open = _openButton.Get())
    open->SetActive(false);
}
