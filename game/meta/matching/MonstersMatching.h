#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/meta/couples/RarityType.h"
#include "game/objects/monsters/MonsterScreens.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class GameObject;
namespace ui {
class Button;
class CanvasGroup;
class Image;
} // namespace ui
} // namespace eng
class ClickHandler;
class ZK_Couple;
class ZK_MonsterData;
class ZK_MonstersData;
class ZK_MonstersMatchingIcon;

// The screen a shot at a monster ends on: it offers to pair the monster just shot with one listed
// before it, shows which kid rarities that monster can still give, and its create button pays the
// run and goes to the love cut scene; its skip button falls back to the completion view. It also
// keeps the profile's hit list and the run's best distance and combo. It waits transparent in the
// game scene and offers itself as the run's matching screen.
class ZK_MonstersMatching : public ZK_MonsterMatchingScreen {
  ENG_TYPE(ZK_MonstersMatching)
public:
  // The scene the create button goes to.
  static constexpr const char* CutSceneName = "ZK_SexCutScene";
  // A dimmed rarity indicator: every kid of that rarity with this monster is made.
  static constexpr float DoneAlpha = 0.3f;
  // Seconds of game time before the screen may appear (the hit plays out first), then seconds of
  // real time it waits more unless the player taps.
  static constexpr float HoldGameSeconds = 0.5f;
  static constexpr float WaitRealSeconds = 1.5f;

  // The matching screen of the loaded scene, found on first use; null without one.
  static ZK_MonstersMatching* Instance();

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  // Loads the hit list, seeds it with monster 0 and saves it.
  void Start() override;

  // The hit list.
  bool IsFirstShot(int monsterId) const;
  // Takes the monster just hit: its icon on the left, and its ID into the hit list once.
  void AddMonsterToMatchingList(int monsterId) override;
  // Only monster 0 is in the list: nothing to pair with.
  bool MonstersListIsEmpty() const override;
  const std::vector<int>& MonstersIds() const { return _monstersIds; }

  // The monster just shot (the boss leaves it empty).
  void SetShotMonster(ZK_Monster& monster) override;
  ZK_Monster* ShotMonster() const;

  // Records the run's bests, lays out the partners and the rarities, and fades the screen in.
  void Show() override;
  // Only the fade-in.
  void ShowMatchWindow();

  // The buttons.
  void ClickOnIcon(ZK_MonstersMatchingIcon& icon);
  void CreateButtonClick();
  void SkipButtonClick();
  void HideTotalNewKidLabel();

  // The first entry of the monster list for this ID, or null.
  const ZK_MonsterData* GetMonsterDataByID(int monsterId) const;

  // The indicators of the kid rarities the new monster can still give.
  void RefreshRarityForMonster();
  // Each partner button: its kid-made mark and whether it takes a tap.
  void RefershLastMathingListView();

  // State, for the built-in player and tests.
  int NewMonsterId() const { return _newMonsterId; }
  int CoupleMonsterId() const { return _coupleMonsterId; }
  const ZK_Couple* ChosenCouple() const { return _couple; }
  // Fully shown and taking taps.
  bool IsShown() const;
  const std::vector<eng::Ref<eng::ui::Button>>& MonstersButtons() const { return _monstersButtons; }
  eng::ui::Button* CreateButton() const;
  eng::ui::Button* SkipButton() const;

private:
  eng::Routine ShowRoutine(float duration);
  eng::Routine HideRoutine(float duration);
  void FillMonsterButtons();
  void RecordBests() const;
  void ShowRarity(ZK_RarityType rarity, int possible, int owned) const;
  void Hide();
  void PlaySound(const std::string& clip) const;
  // The tutorial stands at its step of the matching screen.
  static bool TutorialAtMatching();
  const ZK_MonstersData* List() const;

  // Authored.
  float _showDuration = 0.3f; // seconds of real time of the fade-in
  float _hideDuration = 0.3f; // seconds of real time of the fade-out
  eng::Ref<eng::GameObject> _newKidLabel;
  // One per partner slot, in list order; a button's parent carries its selection frame (an Image),
  // its first child the kid-made mark.
  std::vector<eng::Ref<eng::ui::Button>> _monstersButtons;
  std::shared_ptr<ZK_MonstersData> _monstersData; // empty: the run's list (ZK_MonstersData::Current)
  eng::Ref<eng::ui::Image> _leftImage;
  eng::Ref<eng::ui::Image> _rightFrontImage;
  eng::Ref<eng::ui::Image> _rightBackImage;
  eng::ResourcePath _circle; // the backing's picture; empty: the back image keeps its own look
  eng::Ref<eng::ui::Button> _createButton;
  eng::Ref<eng::ui::Button> _close;
  std::vector<eng::Ref<eng::GameObject>> _tutorialElements; // [0] pick a partner, [1] press create
  // Rarity indicators, Usual to Epic: the single form (with its own CanvasGroup for dimming) and
  // the multiple form (a Text among its children shows how many are left).
  eng::Ref<eng::GameObject> _neutral, _neutralDuble;
  eng::Ref<eng::GameObject> _cool, _coolDuble;
  eng::Ref<eng::GameObject> _super, _superDuble;
  eng::Ref<eng::GameObject> _rary, _raryDuble;
  eng::Ref<eng::GameObject> _epic, _epicDuble;
  eng::Ref<eng::ui::Image> _background; // shown with the screen; takes the taps behind it
  eng::Ref<ClickHandler> _clickHandler; // the background's; any tap hurries the show

  // Run-time.
  std::vector<int> _monstersIds;
  int _newMonsterId = -1;
  int _coupleMonsterId = -1;
  bool _skipShow = false;             // a tap asked to skip the wait before the screen
  bool _leaving = false;              // create or skip was pressed: the screen goes and takes no second press
  const ZK_Couple* _couple = nullptr; // in ZK_Couples::Current(), which outlives the scene
  eng::Ref<ZK_Monster> _shotMonster;
  eng::Ref<eng::ui::CanvasGroup> _group;

  static inline eng::Ref<ZK_MonstersMatching> _instance;
};
