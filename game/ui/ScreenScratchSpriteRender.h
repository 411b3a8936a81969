#pragma once

#include "engine/core/Component.h"

// A full-screen picture in the world sized from its own sprite: the backdrop fit of ScreenStreach
// without having to type the picture's size into the scene.
class ScreenScratchSpriteRender : public eng::Component {
  ENG_TYPE(ScreenScratchSpriteRender)
public:
  void LateUpdate() override;
};
