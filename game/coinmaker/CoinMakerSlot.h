#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace eng
class ZK_CoinMakerView;

// One of the coin maker's three slots on the game screen: the kid at work in it with its payout
// progress and what each payout brings, or, while empty, a button to the slot panel (with a
// padlock on slot 2 below its income step). The piggy bank's flying coins start here.
class ZK_CoinMakerSlot : public eng::Component {
  ENG_TYPE(ZK_CoinMakerSlot)
public:
  // The kid's jolt when its payout leaves: seconds, strength (share of its size), direction changes
  // per second, randomness in degrees.
  static constexpr float ShakeSeconds = 0.7f;
  static constexpr float ShakeStrength = 0.35f;
  static constexpr int ShakeVibrato = 10;
  static constexpr float ShakeRandomness = 90.f;

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  // Follows the farm: its kid, multiplier, lock and payouts for this slot.
  void Start() override;

  // Rebuilds the slot from the farm: the kid's figure and tinted progress bar, or the empty button.
  void Refresh();
  // The locked look (child 1 of the button) or the open one (child 0).
  void SetLockLook(bool locked);
  void RefreshIncome();

  int Id() const { return _id; }
  eng::GameObject* Icon() const { return _icon.Get(); }
  eng::ui::Image* Line() const { return _line.Get(); }
  eng::ui::Button* Button() const { return _button.Get(); }
  const std::string& IncomeShown() const;

private:
  eng::Routine FollowFullness();

  int _id = 1;
  eng::Ref<eng::ui::Image> _line;            // payout progress, tinted by the kid's rarity
  eng::Ref<eng::ui::Text> _incomeValue;      // "0", or "+<coins>" per payout
  eng::Ref<eng::GameObject> _container;      // where the kid's figure is made
  eng::Ref<eng::ui::Button> _button;         // shown while empty; child 0 open look, child 1 locked look
  std::vector<eng::Color> _backColors;       // by rarity value, Usual..Epic
  eng::Ref<ZK_CoinMakerView> _coinMakerView; // the empty button opens the panel through it; may be empty

  eng::Ref<eng::GameObject> _icon; // the kid's figure, while the slot holds one
  eng::RoutineId _follow{};
};
