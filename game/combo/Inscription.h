#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <vector>

namespace eng {
class GameObject;
}

// One praise word over the combo: it shows one of its words, pops up and drifts away, then goes.
class ZK_Inscription : public eng::Component {
  ENG_TYPE(ZK_Inscription)
public:
  void Reflect(eng::Fields& fields) override;
  void Start() override;

  // The word shown; null before the inscription first runs.
  eng::GameObject* Shown() const { return _shown.Get(); }

  // Where the word starts, under the spawner.
  static constexpr eng::Vec3 StartPosition{0.f, 100.25f, 0.f};
  // The flight: up by Rise, sideways by Drift to the left, straight or right, over FlightSeconds.
  static constexpr float Rise = 200.f;
  static constexpr float Drift = 75.f;
  static constexpr float FlightSeconds = 0.5f;
  // The pop, from StartScale of its size up to PopScale and back, PopHalf seconds each way.
  static constexpr float StartScale = 0.25f;
  static constexpr float PopScale = 1.4f;
  static constexpr float PopHalf = 0.125f;
  // Degrees it leans left, not at all or right.
  static constexpr float Lean = 10.f;
  // Real seconds it lives.
  static constexpr float Lifetime = 0.5f;

private:
  void PickWord();
  // Places the word: the Transform, and the RectTransform's anchored point an interface element
  // is drawn at.
  void Place(const eng::Vec3& position);
  eng::Routine DestroyLater();

  std::vector<eng::Ref<eng::GameObject>> _inscriptions; // the words; one is shown
  eng::Ref<eng::GameObject> _shown;
};
