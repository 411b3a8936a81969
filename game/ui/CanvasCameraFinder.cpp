#include "game/ui/CanvasCameraFinder.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/ui/CanvasWorldCamera.h"

ENG_REGISTER_COMPONENT(CanvasCameraFinder);

void CanvasCameraFinder::Reflect(eng::Fields& fields) { fields.Field("_canvas", _canvas); }

// On the first frame rather than on creation, so a camera made later in the same scene counts.
void CanvasCameraFinder::Start() {
  eng::ui::Canvas* canvas = _canvas ? _canvas.Get() : Owner().GetComponent<eng::ui::Canvas>();
  if (canvas && !CanvasWorldCamera::Get(*canvas))
    CanvasWorldCamera::Set(*canvas, CanvasWorldCamera::FindUiCamera());
}
