/*
 * Turns keyed numbers into object state. A clip picks the object for each of its tracks, the track
 * blends the two keys around the time, and the result goes to the transform or the colour targets.
 * Sampling and Length both rely on keys sorted by time, which Reflect ensures on loading; keys
 * filled in by code must already be in order.
 */
#include "engine/render/AnimationClip.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/ColorTarget.h"
#include "engine/render/FieldChoice.h"

#include <algorithm>

namespace eng {

void AnimationKey::Reflect(Fields& fields) {
  fields.Field("time", time);
  fields.Field("value", value);
}

int AnimationTrack::Width(Property property) {
  switch (property) {
  case Property::Color:
    return 4;
  case Property::Alpha:
    return 1;
  default:
    return 3;
  }
}

void AnimationTrack::Reflect(Fields& fields) {
  fields.Field("target", target);
  FieldChoice(fields, "AnimationTrack", "property", property,
              {"position", "rotation", "scale", "color", "alpha"});
  fields.Field("keys", keys);
  // The width follows from the property, so this check must come after the property is read: a
  // colour key with three numbers is reported as expecting 4.
  const size_t width = static_cast<size_t>(Width(property));
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i].value.size() != width) {
      LoadContext& context = fields.Context();
      context.field = "AnimationTrack.keys[" + std::to_string(i) + "].value";
      context.Fail("expected " + std::to_string(width) + " numbers for this property");
    }
  std::stable_sort(keys.begin(), keys.end(),
                   [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
}

Vec4 AnimationTrack::Sample(float time) const {
  auto asVector = [](const AnimationKey& key) {
    Vec4 v(0.f);
    for (size_t i = 0; i < key.value.size() && i < 4; ++i)
      v[static_cast<int>(i)] = key.value[i];
    return v;
  };
  if (keys.empty())
    return Vec4(0.f);
  if (time <= keys.front().time)
    return asVector(keys.front());
  if (time >= keys.back().time)
    return asVector(keys.back());
  // The end checks above leave a time strictly inside the range, so next has a key before it and
  // is not end(). Where two inner keys share a time, the later one starts the segment, which makes
  // a jump.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const AnimationKey& key) { return t < key.time; });
  const AnimationKey& a = *(next - 1);
  const AnimationKey& b = *next;
  const float span = b.time - a.time;
  const float u = span > 0.f ? (time - a.time) / span : 1.f;
  return glm::mix(asVector(a), asVector(b), u);
}

void AnimationTrack::Apply(GameObject& object, float time) const {
  // Sample gives zeros for a track without keys; leaving here keeps them from scaling the object
  // to nothing.
  if (keys.empty())
    return;
  const Vec4 value = Sample(time);
  Transform& transform = object.GetTransform();
  switch (property) {
  case Property::Position:
    transform.SetLocalPosition(Vec3(value));
    break;
  // Euler angles lerp, so a key of 360 spins the object all the way round.
  case Property::Rotation:
    transform.SetLocalRotation(QuatFromEuler(Vec3(value)));
    break;
  case Property::Scale:
    transform.SetLocalScale(Vec3(value));
    break;
  case Property::Color:
  case Property::Alpha:
    for (const auto& component : object.Components())
      if (auto* target = dynamic_cast<ColorTarget*>(component.get())) {
        // Starting from the current colour lets an alpha track leave red, green and blue as they
        // are.
        Color color = target->TargetColor();
        if (property == Property::Color)
          color = {value.r, value.g, value.b, value.a};
        else
          color.a = value.x;
        target->SetTargetColor(color);
      }
    break;
  }
}

float AnimationClip::Length() const {
  float length = 0.f;
  for (const AnimationTrack& track : tracks)
    if (!track.keys.empty())
      length = std::max(length, track.keys.back().time);
  return length;
}

void AnimationClip::Apply(GameObject& root, float time) const {
  // Tracks run in list order, so a later one overwrites an earlier one on the same property. A
  // track whose target is not found is skipped.
  for (const AnimationTrack& track : tracks) {
    if (track.target.empty()) {
      track.Apply(root, time);
    } else if (Transform* child = root.GetTransform().Find(track.target)) {
      track.Apply(child->Owner(), time);
    }
  }
}

void AnimationClip::Reflect(Fields& fields) {
  fields.Field("name", name);
  fields.Field("loop", loop);
  fields.Field("speed", speed);
  fields.Field("tracks", tracks);
}

} // namespace eng
