#pragma once

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"

namespace eng {
class Transform;
}

// A backdrop stretched over the whole screen (a menu's background, a full-screen fog sheet) that
// follows the main camera so it never shows an edge.
class ScreenStreach : public eng::Component {
  ENG_TYPE(ScreenStreach)
public:
  // Which sides were meant to be stretched; every kind stretches both, as the scenes expect.
  enum class Type { X = 0, Y = 1, All = 2 };

  void Reflect(eng::Fields& fields) override;
  void Awake() override;
  void LateUpdate() override;

  // Tuning from code, before the object is first active.
  void SetSize(const eng::Vec3& size) { _size = size; }
  void SetOnce(bool once) { _once = once; }
  // The local scale the object had on creation.
  const eng::Vec3& OriginalScale() const { return _originalScale; }

  // Scales an object whose picture measures size (x, y) at scale 1 to cover the main camera's
  // view and puts it under the camera at its own depth; false when there is no main camera or
  // screen yet. The z scale becomes 0: the picture is flat and must not reach into the scene.
  static bool FitToScreen(eng::Transform& transform, eng::Vec2 size);

private:
  // Fits, and with _once leaves the object as it is from then on.
  void Fit();

  Type _type = Type::All;
  bool _fallow = false;           // kept for the scene data; it changes nothing
  eng::Vec3 _size{1.f, 1.f, 1.f}; // the picture's width and height at scale 1, world units
  bool _once = false;             // fit only the first time (a backdrop under a still camera)
  eng::Vec3 _originalScale{1.f};  // local scale on creation
};

// Authored data may name the value.
ENG_ENUM_NAMES(ScreenStreach::Type, X, Y, All);
