/*
 * Runs the screen that follows a hit on a monster, from noting the hit to leaving for the cut
 * scene or the completion view. AddMonsterToMatchingList sets _newMonsterId, which Show uses to
 * fill the partner slots and rarity indicators, so it has to come first. ClickOnIcon stores the
 * partner in _coupleMonsterId, and CreateButtonClick uses both IDs to pick the couple and hand the
 * pair to ZK_CutScenePair. _leaving is shared by create and skip, so only the first press of
 * either takes effect. Both stop the running routines, so a pending fade-in cannot bring the
 * screen back.
 */
#include "game/meta/matching/MonstersMatching.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/Pause.h"
#include "game/combo/ComboCounter.h"
#include "game/core/GameMaster.h"
#include "game/core/GameSettings.h"
#include "game/core/GameSettingsData.h"
#include "game/economy/CoinsCurrency.h"
#include "game/economy/Payout.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"
#include "game/flight/BowTutorial.h"
#include "game/flight/LevelMaster.h"
#include "game/flight/RunEndScreens.h"
#include "game/meta/couples/Couple.h"
#include "game/meta/matching/CutScenePair.h"
#include "game/meta/matching/MatchingKids.h"
#include "game/meta/matching/MonstersMatchingIcon.h"
#include "game/objects/monsters/HitMonsters.h"
#include "game/objects/monsters/Monster.h"
#include "game/objects/monsters/MonstersData.h"
#include "game/persistence/Profile.h"
#include "game/services/TimeManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/ClickHandler.h"
#include "game/ui/WindowManager.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

ENG_REGISTER_COMPONENT(ZK_MonstersMatching);

namespace {

// The tutorial's step that walks the player through this screen.
constexpr int MatchingTutorialStep = 2;

bool Holds(const std::vector<int>& ids, int monsterId) {
  return std::ranges::find(ids, monsterId) != ids.end();
}

// Overwrites the stored list with the whole of this one; without a profile the list lives in
// memory only.
void SaveHitList(const std::vector<int>& ids) {
  if (Profile* profile = ZK_GameMaster::PlayerProfile())
    profile->Set(ProfileVariableType::ZK_HitMonsters, ids, true);
}

// The last released arrow's distance as a whole number, truncated toward zero. A distance no int
// holds (an arrow flown to infinity) reads as the smallest int, as the hardware's conversion gives
// it, so it never counts as a record.
int FlownDistance() {
  ZK_Bow* bow = ZK_Bow::Instance();
  const ZK_Arrow* arrow = bow ? bow->CurrentArrowReleased.Get() : nullptr;
  if (!arrow)
    return 0;
  const float distance = arrow->Distance();
  // The range test is negated so that NaN, which fails both comparisons, also gives INT_MIN.
  // INT_MAX becomes 2147483648 as a float, so the strict less-than is what keeps the cast below in
  // range. A distance of 152.9 passes and becomes 152.
  if (!(distance > static_cast<float>(INT_MIN) - 1.f && distance < static_cast<float>(INT_MAX)))
    return INT_MIN;
  return static_cast<int>(distance);
}

int ComboQuantity() {
  ZK_ComboCounter* combo = ZK_ComboCounter::Instance();
  return combo ? combo->Value() : 0;
}

eng::GameObject* ParentOf(const eng::Component& component) {
  eng::Transform* parent = component.GetTransform().Parent();
  return parent ? &parent->Owner() : nullptr;
}

void SetActive(const eng::Ref<eng::GameObject>& object, bool active) {
  if (object)
    object->SetActive(active);
}

// An empty path keeps the sprite the image already has. The colour goes to opaque white in both
// cases, so an image authored transparent or tinted shows its picture plainly.
void ShowIcon(eng::ui::Image& image, const std::string& icon) {
  if (!icon.empty())
    image.SetSpritePath(icon);
  image.SetColor({1.f, 1.f, 1.f, 1.f});
}

} // namespace

// Awake fills the cache; the search serves a caller that asks before this component has woken.
ZK_MonstersMatching* ZK_MonstersMatching::Instance() {
  if (!_instance)
    _instance = eng::Engine::FindObjectOfType<ZK_MonstersMatching>();
  return _instance.Get();
}

// The strings are the keys the authored values are matched by, so spellings such as _neutralDuble
// and _rary have to stay in step with the authored data.
void ZK_MonstersMatching::Reflect(eng::Fields& fields) {
  fields.Field("_showDuration", _showDuration);
  fields.Field("_hideDuration", _hideDuration);
  fields.Field("_newKidLabel", _newKidLabel);
  fields.Field("_monstersButtons", _monstersButtons);
  fields.Field("_monstersData", _monstersData);
  fields.Field("_leftImage", _leftImage);
  fields.Field("_rightFrontImage", _rightFrontImage);
  fields.Field("_rightBackImage", _rightBackImage);
  fields.Field("_circle", _circle);
  fields.Field("_createButton", _createButton);
  fields.Field("_close", _close);
  fields.Field("_tutorialElements", _tutorialElements);
  fields.Field("_neutral", _neutral);
  fields.Field("_neutralDuble", _neutralDuble);
  fields.Field("_cool", _cool);
  fields.Field("_coolDuble", _coolDuble);
  fields.Field("_super", _super);
  fields.Field("_superDuble", _superDuble);
  fields.Field("_rary", _rary);
  fields.Field("_raryDuble", _raryDuble);
  fields.Field("_epic", _epic);
  fields.Field("_epicDuble", _epicDuble);
  fields.Field("_background", _background);
  fields.Field("_clickHandler", _clickHandler);
}

// Order matters here: the CanvasGroup is fetched before Hide uses it, and the screen offers itself
// as the matching screen last, once its buttons are wired and it is transparent.
void ZK_MonstersMatching::Awake() {
  _instance = this;
  _group = eng::Ref<eng::ui::CanvasGroup>(Owner().GetComponent<eng::ui::CanvasGroup>());

  // Any tap hurries the show: on the screen's backdrop, or on the run's touch area under it while
  // the screen does not take taps yet.
  auto hurry = [this] { _skipShow = true; };
  if (_clickHandler)
    _clickHandler->OnClickEvent.Subscribe(this, hurry);
  if (ClickHandler* touchArea = ClickHandler::TouchArea())
    touchArea->OnClickEvent.Subscribe(this, hurry);

  for (const eng::Ref<eng::ui::Button>& button : _monstersButtons) {
    if (!button)
      continue;
    eng::Ref<ZK_MonstersMatchingIcon> icon(button->Owner().GetComponent<ZK_MonstersMatchingIcon>());
    // The handler keeps the icon component, not its monster ID, because FillMonsterButtons assigns
    // the ID later, when the screen is shown.
    button->OnClick().Add([this, icon] {
      if (icon)
        ClickOnIcon(*icon);
    });
    // Selection frames start switched off; ClickOnIcon lights the one around the chosen partner.
    if (eng::GameObject* frame = ParentOf(*button))
      if (auto* image = frame->GetComponent<eng::ui::Image>())
        image->SetEnabled(false);
  }
  if (_createButton) {
    _createButton->OnClick().Add([this] { CreateButtonClick(); });
    // Stays locked until ClickOnIcon has set a partner.
    _createButton->SetInteractable(false);
  }
  if (_close)
    _close->OnClick().Add([this] { SkipButtonClick(); });
  for (const eng::Ref<eng::GameObject>& hint : _tutorialElements)
    SetActive(hint, false);
  if (_rightFrontImage)
    _rightFrontImage->SetEnabled(false);
  Hide();
  eng::Services::Provide<ZK_MonsterMatchingScreen>(this);
}

void ZK_MonstersMatching::Start() {
  Profile* profile = ZK_GameMaster::PlayerProfile();
  _monstersIds = profile ? profile->LoadDefault<std::vector<int>>(ProfileVariableType::ZK_HitMonsters, {})
                         : std::vector<int>{};
  // The seed goes in only when absent, so a new profile ends with a list of one and a saved list
  // gains no duplicate.
  if (!Holds(_monstersIds, ZK_HitMonsters::SeedMonsterId))
    _monstersIds.push_back(ZK_HitMonsters::SeedMonsterId);
  SaveHitList(_monstersIds);
}

// ---- the hit list ----

bool ZK_MonstersMatching::IsFirstShot(int monsterId) const { return !Holds(_monstersIds, monsterId); }

void ZK_MonstersMatching::AddMonsterToMatchingList(int monsterId) {
  // Set before the lookup, so an ID missing from the monster list still becomes the current one,
  // while the left icon and the hit list stay as they were.
  _newMonsterId = monsterId;
  const ZK_MonsterData* entry = GetMonsterDataByID(monsterId);
  if (!entry)
    return;
  if (_leftImage)
    ShowIcon(*_leftImage, entry->TemplateIcon);
  // The icon above is refreshed for a repeated hit too; only the list entry and the save are
  // skipped.
  if (Holds(_monstersIds, monsterId))
    return;
  _monstersIds.push_back(monsterId);
  SaveHitList(_monstersIds);
}

// Start guarantees the seed monster, so one entry means no other monster was hit: a list of 0
// alone is empty, 0 and 5 is not.
bool ZK_MonstersMatching::MonstersListIsEmpty() const { return _monstersIds.size() < 2; }

void ZK_MonstersMatching::SetShotMonster(ZK_Monster& monster) {
  _shotMonster = eng::Ref<ZK_Monster>(&monster);
}

ZK_Monster* ZK_MonstersMatching::ShotMonster() const { return _shotMonster.Get(); }

const ZK_MonstersData* ZK_MonstersMatching::List() const {
  if (_monstersData)
    return _monstersData.get();
  return ZK_MonstersData::Current.Get().get();
}

const ZK_MonsterData* ZK_MonstersMatching::GetMonsterDataByID(int monsterId) const {
  const ZK_MonstersData* list = List();
  return list ? list->GetMonsterDataByID(monsterId) : nullptr;
}

// ---- showing ----

void ZK_MonstersMatching::Show() {
  // The slots are filled before RefershLastMathingListView runs, because it decides each button's
  // state from the MonsterId that FillMonsterButtons writes.
  RecordBests();
  RefreshRarityForMonster();
  FillMonsterButtons();
  ShowMatchWindow();
  RefershLastMathingListView();
}

void ZK_MonstersMatching::ShowMatchWindow() { StartRoutine(ShowRoutine(_showDuration)); }

// Each best is saved only when strictly beaten. The combo's default is 1, so a first combo of 1
// writes nothing while 2 does; the distance's default is 0, so INT_MIN from FlownDistance never
// gets through.
void ZK_MonstersMatching::RecordBests() const {
  Profile* profile = ZK_GameMaster::PlayerProfile();
  if (!profile)
    return;
  const int distance = FlownDistance();
  if (profile->LoadDefault<int>(ProfileVariableType::ZK_MaxArrowDistance, 0) < distance)
    profile->Set(ProfileVariableType::ZK_MaxArrowDistance, distance, true);
  const int combo = ComboQuantity();
  if (profile->LoadDefault<int>(ProfileVariableType::ZK_ComboCounter, 1) < combo)
    profile->Set(ProfileVariableType::ZK_ComboCounter, combo, true);
}

void ZK_MonstersMatching::FillMonsterButtons() {
  const ZK_MonstersData* list = List();
  if (!list)
    return;
  const int k = list->IndexOf(_newMonsterId);
  // Only entries listed before the new monster become partners, limited by the entries and the
  // buttons there are. An index of 3 with 10 entries and 8 buttons fills slots 0 to 2; an index of
  // 0 or below fills none.
  const std::size_t count =
      std::min({static_cast<std::size_t>(std::max(k, 0)), list->Monsters.size(), _monstersButtons.size()});
  for (std::size_t i = 0; i < count; ++i) {
    const eng::Ref<eng::ui::Button>& button = _monstersButtons[i];
    if (!button)
      continue;
    const ZK_MonsterData& entry = list->Monsters[i];
    if (auto* image = button->Owner().GetComponent<eng::ui::Image>())
      ShowIcon(*image, entry.TemplateIcon);
    if (auto* icon = button->Owner().GetComponent<ZK_MonstersMatchingIcon>())
      icon->MonsterId = entry.TemplateID;
  }
  // With more earlier monsters than slots, the surplus gets no button, and the log says so.
  if (static_cast<std::size_t>(std::max(k, 0)) > _monstersButtons.size())
    eng::Log::Error("MonstersMatching: {} partner buttons for the {} monsters before monster {}",
                    _monstersButtons.size(), k, _newMonsterId);
}

void ZK_MonstersMatching::RefreshRarityForMonster() {
  const ZK_MonstersData* list = List();
  const int k = list ? list->IndexOf(_newMonsterId) : -1;
  // The first monster has no one before it to pair with, and an unknown one has no index, so
  // neither changes an indicator.
  if (k <= 0)
    return;
  const Character::CharacterType kind = list->Monsters[static_cast<std::size_t>(k)].TemplateType;
  std::array<int, rarity::ViewCount> possible{};
  std::array<int, rarity::ViewCount> owned{};
  // Counts, per rarity, the couples the new monster forms with the earlier entries and how many of
  // their kids the profile owns. Pairs without a couple, or with a rarity that has no indicator,
  // are left out so that r stays a valid array index.
  for (int i = 0; i < k; ++i) {
    const ZK_Couple* couple =
        ZK_MatchingKids::CoupleOf(kind, list->Monsters[static_cast<std::size_t>(i)].TemplateType);
    if (!couple || !rarity::HasViews(couple->Rarity()))
      continue;
    const auto r = static_cast<std::size_t>(couple->Rarity());
    ++possible[r];
    if (ZK_MatchingKids::IsMade(*couple))
      ++owned[r];
  }
  // A rarity with no possible couple is not touched and keeps its authored state.
  for (int r = 0; r < rarity::ViewCount; ++r)
    if (possible[static_cast<std::size_t>(r)] > 0)
      ShowRarity(static_cast<ZK_RarityType>(r), possible[static_cast<std::size_t>(r)],
                 owned[static_cast<std::size_t>(r)]);
}

// Picks one of two forms by the kids still to make. With 3 possible and 1 owned, 2 remain and the
// multiple form reads x2; with 2 owned, 1 remains and the single form shows at its own alpha; with
// all 3 owned, the single form is dimmed to DoneAlpha.
void ZK_MonstersMatching::ShowRarity(ZK_RarityType rarity, int possible, int owned) const {
  const eng::Ref<eng::GameObject>* singles[] = {&_neutral, &_cool, &_super, &_rary, &_epic};
  const eng::Ref<eng::GameObject>* multiples[] = {&_neutralDuble, &_coolDuble, &_superDuble, &_raryDuble,
                                                  &_epicDuble};
  // The rarity's value indexes both arrays, so their order has to match ZK_RarityType, and callers
  // pass only rarities accepted by HasViews.
  const auto r = static_cast<std::size_t>(rarity);
  eng::GameObject* single = singles[r]->Get();
  eng::GameObject* multiple = multiples[r]->Get();
  const int remaining = possible - owned;
  const bool showMultiple = possible > 1 && remaining > 1;
  if (showMultiple) {
    if (!multiple)
      return;
    multiple->SetActive(true);
    // The true argument includes inactive children in the search, so the count is found even if
    // its text is switched off.
    if (auto* text = multiple->GetComponentInChildren<eng::ui::Text>(true))
      text->SetText("x" + std::to_string(remaining));
    return;
  }
  if (!single)
    return;
  single->SetActive(true);
  if (remaining <= 0)
    if (auto* group = single->GetComponent<eng::ui::CanvasGroup>())
      group->SetAlpha(DoneAlpha);
}

void ZK_MonstersMatching::RefershLastMathingListView() {
  const ZK_MonsterData* shot = GetMonsterDataByID(_newMonsterId);
  for (const eng::Ref<eng::ui::Button>& button : _monstersButtons) {
    if (!button)
      continue;
    const auto* icon = button->Owner().GetComponent<ZK_MonstersMatchingIcon>();
    // A MonsterId of -1 marks a slot that has been given no partner; it takes no tap.
    if (!icon || icon->MonsterId == -1) {
      button->SetInteractable(false);
      continue;
    }
    const ZK_MonsterData* partner = GetMonsterDataByID(icon->MonsterId);
    // The couples list pairs every two kinds the list can meet; a gap there leaves the slot open.
    const ZK_Couple* couple =
        shot && partner ? ZK_MatchingKids::CoupleOf(shot->TemplateType, partner->TemplateType) : nullptr;
    // A slot is closed when its couple's kid exists and its monster is in the hit list. The
    // partner chosen at the moment is exempt, so picking it never locks its own button.
    const bool made = couple && ZK_MatchingKids::IsMade(*couple) && icon->MonsterId != _coupleMonsterId &&
                      Holds(_monstersIds, icon->MonsterId);
    eng::Transform& transform = button->GetTransform();
    if (transform.ChildCount() > 0)
      transform.GetChild(0)->Owner().SetActive(made);
    button->SetInteractable(!made);
  }
}

bool ZK_MonstersMatching::TutorialAtMatching() {
  const ZK_BowTutorial* tutorial = eng::Services::Find<ZK_BowTutorial>();
  return tutorial && tutorial->Step() == MatchingTutorialStep;
}

eng::Routine ZK_MonstersMatching::ShowRoutine(float duration) {
  // The hit plays out first (game time: a slow motion stretches it), and a tap in that moment
  // is not yet one that hurries the screen.
  for (float held = 0.f; held < HoldGameSeconds;) {
    co_await eng::Wait::Frame();
    if (!ZK_Pause::IsActive)
      held += eng::Time::Delta();
  }
  // Cleared after the hold, so only taps from here on cut the wait or the fade short.
  _skipShow = false;
  for (float left = WaitRealSeconds; left > 0.f && !_skipShow;) {
    co_await eng::Wait::Frame();
    left -= ZK_Pause::RunDelta();
  }

  PlaySound("screen_MakeKid");
  if (_background)
    _background->SetEnabled(true);
  // The time left counts down, so alpha rises from 0 at t = duration to 0.5 at half of it. A
  // duration of 0 skips the loop and with it the division; a tap ends it early, and the code below
  // then sets full alpha.
  for (float t = duration; t > 0.f && !_skipShow;) {
    if (_group)
      _group->SetAlpha(1.f - std::clamp(t / duration, 0.f, 1.f));
    co_await eng::Wait::Frame();
    t -= ZK_Pause::RunDelta();
  }

  // Buttons start taking input only at full opacity, so a tap that hurries the fade cannot also
  // press one.
  if (_group) {
    _group->SetAlpha(1.f);
    _group->SetBlocksRaycasts(true);
    _group->SetInteractable(true);
  }
  const bool tutorial = TutorialAtMatching();
  // At the tutorial's matching step the close button is locked, which leaves creating a kid as the
  // way on.
  if (_close)
    _close->SetInteractable(!tutorial);
  if (!_tutorialElements.empty())
    SetActive(_tutorialElements[0], tutorial);
}

bool ZK_MonstersMatching::IsShown() const {
  // Checks _leaving as well, because after a press on create the group can still be opaque while
  // the fade-out is beginning.
  return _group && _group->Alpha() >= 1.f && _group->BlocksRaycasts() && !_leaving;
}

// ---- the buttons ----

void ZK_MonstersMatching::ClickOnIcon(ZK_MonstersMatchingIcon& icon) {
  PlaySound("BuildClick");
  // Set before the refresh at the end of this method, which compares each slot with it.
  _coupleMonsterId = icon.MonsterId;
  for (const eng::Ref<eng::ui::Button>& button : _monstersButtons)
    if (button)
      if (eng::GameObject* frame = ParentOf(*button))
        if (auto* image = frame->GetComponent<eng::ui::Image>())
          image->SetEnabled(&button->Owner() == &icon.Owner());

  const ZK_MonsterData* partner = GetMonsterDataByID(_coupleMonsterId);
  if (_rightFrontImage) {
    ShowIcon(*_rightFrontImage, partner ? partner->TemplateIcon : std::string{});
    _rightFrontImage->SetEnabled(true);
  }
  if (_rightBackImage) {
    if (!_circle.Empty())
      _rightBackImage->SetSpritePath(_circle.path);
    _rightBackImage->SetEnabled(true);
  }
  if (_createButton)
    _createButton->SetInteractable(true);
  if (!_tutorialElements.empty())
    SetActive(_tutorialElements[0], false);
  if (_tutorialElements.size() > 1)
    SetActive(_tutorialElements[1], TutorialAtMatching());
  // The previous partner has just lost its exemption as the chosen one, so the states of all slots
  // are worked out again.
  RefershLastMathingListView();
}

void ZK_MonstersMatching::CreateButtonClick() {
  // One kid per run: a second press (or call) while the screen leaves pays nothing more.
  if (_leaving)
    return;
  _leaving = true;
  if (_createButton)
    _createButton->SetInteractable(false);
  PlaySound("BuildClick");
  for (const eng::Ref<eng::GameObject>& hint : _tutorialElements)
    SetActive(hint, false);
  if (ZK_BowTutorial* tutorial = eng::Services::Find<ZK_BowTutorial>())
    tutorial->NextStep();

  // The hit's slow motion ends here.
  ZK_TimeManager::Instance()->SetRunSpeed(1.f);
  // Stopping comes before starting: in the other order the fade-out would be stopped as well. It
  // also ends a ShowRoutine still under way, which would raise the alpha again.
  StopAllRoutines();
  StartRoutine(HideRoutine(_hideDuration));

  const ZK_MonstersData* list = List();
  const ZK_MonsterData* shot = GetMonsterDataByID(_newMonsterId);
  const ZK_MonsterData* partner = GetMonsterDataByID(_coupleMonsterId);
  // Stays null when either ID has no entry in the list or the two kinds have no couple.
  _couple = shot && partner ? ZK_MatchingKids::CoupleOf(shot->TemplateType, partner->TemplateType) : nullptr;
  // The shot monster gets its child only if it stands later in the list than the partner, as it
  // does for partners laid out by FillMonsterButtons. A boss hit leaves _shotMonster empty, and
  // this is skipped.
  if (list && list->IndexOf(_newMonsterId) > list->IndexOf(_coupleMonsterId))
    if (ZK_Monster* monster = _shotMonster.Get())
      monster->AddNewChild();

  ZK_WindowManager::Instance()->CloseNamed(ZK_LevelMaster::GameWindow, true, false);

  const ZK_GameSettingsData& settings = ZK_GameSettings::Current();
  ZK_CoinsCurrency* wallet = ZK_CoinsCurrency::Instance();
  // Payment is worked out from the coins found in the run, the combo and the bounce step, and is
  // added before any scene change.
  const uint64_t coins =
      payout::Coins(wallet->FoundCoins(), settings.MultiplierForComboCoins, ComboQuantity(),
                    settings.MultiplierForBounceCoins, payout::BounceImprovementStep());
  wallet->Add(coins, false, 0.f);

  // Written before LoadScene, because the cut scene takes its two monsters from here.
  ZK_CutScenePair::LeftMonsterID = _coupleMonsterId;
  ZK_CutScenePair::RightMonsterID = _newMonsterId;

  ZK_LevelMaster* level = ZK_LevelMaster::Instance();
  const int tries = level ? level->TryQuantity() : 0;
  // The report carries the number of the try just finished and the counter moves on afterwards:
  // with 4 stored, 4 is reported and 5 is kept.
  ZK_GameMaster::Report("level_finish", {{"distance", static_cast<int64_t>(FlownDistance())},
                                         {"level_count", static_cast<int64_t>(tries)}});
  if (level)
    level->SetTryQuantity(tries + 1);

  // Checked first because LoadScene is not to be called with a scene that does not exist.
  if (eng::Resources::Exists(std::string("Scenes/") + CutSceneName)) {
    eng::Engine::LoadScene(CutSceneName);
  } else {
    // A game without its cut scene goes on with the next try rather than a screen that leads
    // nowhere (a missing scene would end the game as a broken file).
    eng::Log::Info("MonstersMatching: no scene {}; the next try follows", CutSceneName);
    if (!eng::Engine::ActiveSceneName().empty())
      eng::Engine::ReloadScene();
  }
}

eng::Routine ZK_MonstersMatching::HideRoutine(float duration) {
  // The loop includes t = 0, so even a duration of 0 makes one pass; the conditional below then
  // gives alpha 0 instead of dividing by zero.
  for (float t = duration; t >= 0.f;) {
    if (_group)
      _group->SetAlpha(duration > 0.f ? std::clamp(t / duration, 0.f, 1.f) : 0.f);
    co_await eng::Wait::Frame();
    t -= ZK_Pause::RunDelta();
  }
  // Frame steps rarely land on exactly 0, so Hide sets the final alpha, and it also turns off the
  // input and the background.
  Hide();
}

void ZK_MonstersMatching::SkipButtonClick() {
  if (_leaving)
    return;
  _leaving = true;
  PlaySound("ButtonClick");
  // Ends a fade-in still under way, which would otherwise make the screen visible and tappable
  // again after Hide.
  StopAllRoutines();
  Hide();
  // The completion view takes over if one is offered; otherwise the level master is told that the
  // run ended, so skipping still leads on.
  if (ZK_CompletionScreen* completion = eng::Services::Find<ZK_CompletionScreen>())
    completion->Show(true, 0.f, true);
  else if (ZK_LevelMaster* level = ZK_LevelMaster::Instance())
    level->RunEnded();
}

void ZK_MonstersMatching::HideTotalNewKidLabel() { SetActive(_newKidLabel, false); }

// The object itself stays active; zero alpha, blocked input and the disabled background are what
// hide it.
void ZK_MonstersMatching::Hide() {
  if (_background)
    _background->SetEnabled(false);
  if (_group) {
    _group->SetBlocksRaycasts(false);
    _group->SetInteractable(false);
    _group->SetAlpha(0.f);
  }
}

void ZK_MonstersMatching::PlaySound(const std::string& clip) const {
  ZK_AudioManager* audio = ZK_AudioManager::Instance();
  if (!audio)
    return;
  // The folder belongs to the shared audio manager, so it is copied, changed for this one clip and
  // put back, which leaves later sounds from other callers unaffected.
  const std::string folder = audio->Folder;
  audio->SetFolder("");
  audio->PlayOneShot(clip);
  audio->Folder = folder;
}

eng::ui::Button* ZK_MonstersMatching::CreateButton() const { return _createButton.Get(); }

eng::ui::Button* ZK_MonstersMatching::SkipButton() const { return _close.Get(); }
