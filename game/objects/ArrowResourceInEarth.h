#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace eng {
class Collider;
}
class ZK_Arrow;

// An arrow pickup floating over a chunk: the flying arrow that passes through its zone collects
// one spare arrow, shown as a burst on the arrow and an icon flying to the interface.
class ZK_ArrowResourceInEarth : public eng::Component {
  ENG_TYPE(ZK_ArrowResourceInEarth)
public:
  // Arrows collected, for the interface's fly-to-counter effect. Pickups come and go with the
  // chunks, so the event is one for every pickup; a listener's subscription ends with it.
  static eng::Event<int>& OnPickedEvent();

  // The arrow owning a collider: on the collider's object or one of its parents; null for anything
  // else.
  static ZK_Arrow* ArrowOf(eng::Collider& collider);

  void Reflect(eng::Fields& fields) override;
  // An arrow entering the zone collects the pickup; anything else passes through.
  void OnZoneEnter(eng::Collider& other) override;

private:
  eng::ResourcePath _effect; // the burst made on the arrow, at a fifth of its template's scale
};
