#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class TrailRenderer;
}

// A trail that is as wide as its object is big: the same streak prefab on a small and a large
// arrow or monster, scaled through the hierarchy, keeps its look.
class TrailRenderHierarchySize : public eng::Component {
  ENG_TYPE(TrailRenderHierarchySize)
public:
  void Reflect(eng::Fields& fields) override;
  void Start() override;

private:
  eng::Ref<eng::TrailRenderer> _render; // empty: the trail beside this component
};
