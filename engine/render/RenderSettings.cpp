/*
 * Holds a scene's ambient light and fog and finds the settings in force. Components enter a shared
 * list while enabled, and Current picks from it. The renderer asks through the static calls, so it
 * needs no settings object to exist.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

#include <algorithm>
#include <vector>

namespace eng {

ENG_REGISTER_COMPONENT(RenderSettings);

namespace {
// The ambient light of a scene without settings; keep in step with the member's default.
constexpr Color DefaultAmbient{0.42f, 0.45f, 0.52f, 1.f};

std::vector<RenderSettings*>& Registered() {
  static std::vector<RenderSettings*> settings;
  return settings;
}
} // namespace

void RenderSettings::Reflect(Fields& fields) {
  fields.Field("ambientColor", ambientColor);
  fields.Field("fog", fog);
  fields.Field("fogColor", fogColor);
  fields.Field("fogStart", fogStart);
  fields.Field("fogEnd", fogEnd);
  // FogAmount divides by fogEnd - fogStart, so the two must differ.
  if (fogEnd <= fogStart) {
    LoadContext& context = fields.Context();
    context.field = "RenderSettings.fogEnd";
    context.Fail("fogEnd must be greater than fogStart");
  }
}

void RenderSettings::SetFogRange(float start, float end) {
  fogStart = start;
  fogEnd = std::max(end, start + 1e-3f);
}

float RenderSettings::FogAmount(float distance) const {
  if (!fog)
    return 0.f;
  // With fog from 100 to 300, a distance of 150 gives 50 / 200 = 0.25.
  return std::clamp((distance - fogStart) / (fogEnd - fogStart), 0.f, 1.f);
}

RenderSettings* RenderSettings::Current() {
  // The one enabled first wins; when it is disabled, the next in the list takes over.
  for (RenderSettings* settings : Registered())
    if (settings->IsActiveAndEnabled())
      return settings;
  return nullptr;
}

Color RenderSettings::CurrentAmbient() {
  const RenderSettings* settings = Current();
  return settings ? settings->ambientColor : DefaultAmbient;
}

void RenderSettings::OnEnable() {
  auto& all = Registered();
  if (std::find(all.begin(), all.end(), this) == all.end())
    all.push_back(this);
}

void RenderSettings::OnDisable() { std::erase(Registered(), this); }

} // namespace eng
