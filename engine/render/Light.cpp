/*
 * Keeps enabled lights in one list, in the order they were enabled, so Main can return the first
 * that is active; a light disabled and enabled again goes to the back.
 */
#include "engine/render/Light.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

#include <algorithm>
#include <vector>

namespace eng {

ENG_REGISTER_COMPONENT(Light);

namespace {
std::vector<Light*>& Registered() {
  static std::vector<Light*> lights;
  return lights;
}
} // namespace

void Light::Reflect(Fields& fields) {
  fields.Field("color", color);
  fields.Field("intensity", intensity);
}

Vec3 Light::Direction() const { return glm::normalize(GetTransform().Forward()); }

Light* Light::Main() {
  for (Light* light : Registered())
    if (light->IsActiveAndEnabled())
      return light;
  return nullptr;
}

void Light::OnEnable() {
  auto& lights = Registered();
  if (std::find(lights.begin(), lights.end(), this) == lights.end())
    lights.push_back(this);
}

// The list holds raw pointers, so a light must leave it before it is destroyed.
void Light::OnDisable() { std::erase(Registered(), this); }

} // namespace eng
