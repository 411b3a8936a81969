#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace eng::ui {

// Children side by side from left to right: a row of reward icons, the buttons of a dialog.
// Fields: those of LinearLayoutGroup; fitContent sets the width.
class HorizontalLayoutGroup : public LinearLayoutGroup {
  ENG_TYPE(HorizontalLayoutGroup)
public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

} // namespace eng::ui
