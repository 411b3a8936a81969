/*
 * Runs the short life of one praise word, from Start to its own destruction. Start picks a word,
 * sets the opening pose and launches a drift and a scale pop side by side on real time.
 * DestroyLater waits on real time too and then removes the object.
 */
#include "game/combo/Inscription.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

ENG_REGISTER_COMPONENT(ZK_Inscription);

void ZK_Inscription::Reflect(eng::Fields& fields) { fields.Field("_inscriptions", _inscriptions); }

void ZK_Inscription::Start() {
  PickWord();

  eng::Transform& transform = GetTransform();
  Place(StartPosition);
  // Read before the shrink, because both halves of the pop are measured from the authored size.
  const eng::Vec3 size = transform.LocalScale();
  transform.SetLocalScale(size * StartScale);
  transform.SetLocalEulerAngles({0.f, 0.f, Lean * static_cast<float>(eng::Random::Range(-1, 2))});

  const float side = static_cast<float>(eng::Random::Range(-1, 2));
  // The flight ends at x -75, 0 or 75 and y 300.25; the side is drawn separately from the lean.
  const eng::Vec3 end = StartPosition + eng::Vec3(side * Drift, Rise, 0.f);
  eng::Ref<ZK_Inscription> self = this;
  eng::Tween::To([self] { return self ? self->GetTransform().LocalPosition() : eng::Vec3(0.f); },
                 [self](const eng::Vec3& at) {
                   if (self)
                     self->Place(at);
                 },
                 end, FlightSeconds)
      .SetClock(eng::TweenClock::Real)
      .SetTarget(&Owner());
  eng::Sequence::Create()
      .Append(eng::Tween::Scale(transform, size * PopScale, PopHalf))
      .Append(eng::Tween::Scale(transform, size, PopHalf))
      .SetClock(eng::TweenClock::Real)
      .SetTarget(&Owner());
  StartRoutine(DestroyLater());
}

void ZK_Inscription::PickWord() {
  if (_inscriptions.empty())
    return;
  // Only the first word is hidden here, so the others must already be inactive for a single word
  // to show.
  if (_inscriptions.front())
    _inscriptions.front()->SetActive(false);
  // Any word, the first one included.
  _shown = _inscriptions[eng::Random::Range(0, static_cast<int>(_inscriptions.size()))];
  if (_shown)
    _shown->SetActive(true);
}

void ZK_Inscription::Place(const eng::Vec3& position) {
  GetTransform().SetLocalPosition(position);
  if (auto* rect = Owner().GetComponent<eng::ui::RectTransform>())
    rect->SetAnchoredPosition({position.x, position.y});
}

eng::Routine ZK_Inscription::DestroyLater() {
  // The wait equals the flight time of 0.5 seconds; the pop is over after 0.25.
  co_await eng::Wait::RealSeconds(Lifetime);
  eng::Engine::Destroy(&Owner());
}
