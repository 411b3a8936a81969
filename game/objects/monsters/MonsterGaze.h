#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"

class CharacterLookAtBase;

// Keeps a monster's eyes on the scene's arrow: on the bow before the shot and in the air; once the
// arrow has gone into a monster, on the player. Each look lasts a few seconds and is started again, so the
// eyes pop now and then like a blink.
class ZK_MonsterGaze : public eng::Component {
  ENG_TYPE(ZK_MonsterGaze)
public:
  void Reflect(eng::Fields& fields) override;
  void Update() override;

private:
  eng::Ref<CharacterLookAtBase> _eyes; // the eyes told where to look
  float _lookSeconds = 4.f;            // game seconds one look lasts before the next pop
  float _left = 0.f;                   // of the current look
  bool _atPlayer = false;              // the current look is on the player
};
