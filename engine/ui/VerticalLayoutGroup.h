#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace eng::ui {

// Children stacked from top to bottom: a settings list, the rows of a shop.
// Fields: those of LinearLayoutGroup; fitContent sets the height.
class VerticalLayoutGroup : public LinearLayoutGroup {
  ENG_TYPE(VerticalLayoutGroup)
public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

} // namespace eng::ui
