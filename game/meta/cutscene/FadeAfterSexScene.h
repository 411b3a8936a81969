#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/RunWide.h"

namespace eng::ui {
class CanvasGroup;
}

// The black veil of the game scene that lifts when the player comes back from the love cut scene,
// so the scene change reads as one fade (the cut scene faded to black before leaving).
class ZK_FadeAfterSexScene : public eng::Component {
  ENG_TYPE(ZK_FadeAfterSexScene)
public:
  // Seconds of real time the veil takes to lift.
  static constexpr float FadeSeconds = 0.5f;
  // Set by the cut scene just before it loads the game scene; the next arrival uses it up.
  static inline eng::RunWide<bool> CanShow{false};

  void Reflect(eng::Fields& fields) override;
  void Start() override;

private:
  eng::Ref<eng::ui::CanvasGroup> _fade; // a full-screen black panel, clear unless arriving from the cut scene
};
