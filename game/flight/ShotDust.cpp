#include "game/flight/ShotDust.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"

ENG_REGISTER_COMPONENT(ZK_ShotDust);

namespace {

void PlayAt(eng::ParticleSystem* particles, const eng::Vec3& point) {
  if (!particles)
    return;
  particles->GetTransform().SetPosition(point);
  // A burst that is still settling from before starts over rather than being skipped.
  particles->Restart();
}

} // namespace

void ZK_ShotDust::Reflect(eng::Fields& fields) {
  fields.Field("_releasePuff", _releasePuff);
  fields.Field("_landingBurst", _landingBurst);
}

void ZK_ShotDust::Start() {
  ZK_Bow* bow = ZK_Bow::Instance();
  if (!bow)
    return;
  bow->OnReleaseEvent.Subscribe(this, [this, bow](ZK_Arrow& arrow) {
    // The string's rest point: the bow hides once the arrow is away, the air it pushed stays.
    const eng::Transform* rest = bow->ArrowContainer();
    PuffAt(rest ? rest->Position() : arrow.GetTransform().Position());
  });
  bow->OnLandedEvent.Subscribe(this, [this](ZK_Arrow& arrow) {
    const eng::Transform* tip = arrow.Sharper();
    BurstAt(tip ? tip->Position() : arrow.GetTransform().Position());
  });
}

void ZK_ShotDust::PuffAt(const eng::Vec3& point) { PlayAt(_releasePuff.Get(), point); }

void ZK_ShotDust::BurstAt(const eng::Vec3& point) { PlayAt(_landingBurst.Get(), point); }
