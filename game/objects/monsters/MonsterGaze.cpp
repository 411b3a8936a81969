#include "game/objects/monsters/MonsterGaze.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"
#include "game/objects/monsters/CharacterLookAt.h"

ENG_REGISTER_COMPONENT(ZK_MonsterGaze);

void ZK_MonsterGaze::Reflect(eng::Fields& fields) {
  fields.Field("_eyes", _eyes);
  fields.Field("_lookSeconds", _lookSeconds);
  if (_lookSeconds <= 0.f)
    fields.Context().Fail("a look lasts more than 0 seconds");
}

void ZK_MonsterGaze::Update() {
  _left -= eng::Time::Delta();
  if (!_eyes)
    return;
  ZK_Bow* bow = ZK_Bow::Instance();
  ZK_Arrow* arrow = bow ? bow->CurrentArrowReleased.Get() : nullptr;
  if (!arrow && bow)
    arrow = bow->CurrentArrow.Get();
  // The player's view still moves after the shot (the camera flies to watch it), so that look is
  // aimed anew every frame; it never pops.
  if (!arrow || (_left > 0.f && arrow->StickIn == _atPlayer && !_atPlayer))
    return;
  _atPlayer = arrow->StickIn;
  // The look ends a little after the next one starts, so the eyes never go blank between. An
  // arrow that has gone into the monster is out of sight: the eyes turn to the player instead.
  const eng::Camera* camera = eng::Camera::Main();
  if (arrow->StickIn && camera)
    _eyes->LookAt(camera->GetTransform().Position(), _lookSeconds + 0.5f, false);
  else
    _eyes->LookAt(&arrow->GetTransform(), _lookSeconds + 0.5f);
  _left = _lookSeconds;
}
