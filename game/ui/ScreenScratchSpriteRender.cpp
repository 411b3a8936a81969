#include "game/ui/ScreenScratchSpriteRender.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ui/ScreenStreach.h"

ENG_REGISTER_COMPONENT(ScreenScratchSpriteRender);

// Every frame rather than once: the sprite may be swapped or resized by code at any time.
void ScreenScratchSpriteRender::LateUpdate() {
  if (const auto* sprite = Owner().GetComponent<eng::SpriteRenderer>())
    ScreenStreach::FitToScreen(GetTransform(), sprite->Size());
}
