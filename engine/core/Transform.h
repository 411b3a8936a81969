#pragma once

#include "engine/core/Math.h"

#include <string_view>
#include <vector>

namespace eng {

class GameObject;

// Where an object sits: its place, turn and size relative to its parent, and its ordered children.
// The world matrix is cached and recomputed only after this transform or a parent changed.
class Transform {
public:
  explicit Transform(GameObject& owner) : owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& Owner() const { return owner; }

  // Local placement, relative to the parent.
  const Vec3& LocalPosition() const { return localPosition; }
  const Quat& LocalRotation() const { return localRotation; }
  const Vec3& LocalScale() const { return localScale; }
  void SetLocalPosition(const Vec3& position);
  void SetLocalRotation(const Quat& rotation);
  void SetLocalScale(const Vec3& scale);
  Vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vec3& degrees);

  // World placement.
  Vec3 Position() const;
  void SetPosition(const Vec3& position);
  Quat Rotation() const;
  void SetRotation(const Quat& rotation);
  Vec3 EulerAngles() const;
  void SetEulerAngles(const Vec3& degrees);
  Vec3 LossyScale() const;
  const Mat4& WorldMatrix() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 Right() const;
  Vec3 Up() const;
  Vec3 Forward() const;
  void Translate(const Vec3& delta) { SetPosition(Position() + delta); }

  // Hierarchy. With keepWorld the object stays where it is on screen; without it the local values
  // are kept and it moves with its new parent.
  Transform* Parent() const { return parent; }
  void SetParent(Transform* newParent, bool keepWorld = true);
  Transform& Root();
  int ChildCount() const { return static_cast<int>(children.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  bool IsChildOf(const Transform& other) const;
  // A descendant by a path of child names separated by '/', or null.
  Transform* Find(std::string_view path) const;

private:
  friend class GameObject;
  void MarkDirty();

  GameObject& owner;
  Transform* parent = nullptr;      // null for a root object
  std::vector<Transform*> children; // not owned: the engine owns every object
  Vec3 localPosition{0.f};
  Quat localRotation{1.f, 0.f, 0.f, 0.f};
  Vec3 localScale{1.f};
  mutable Mat4 world{1.f}; // cache of the world matrix, valid unless worldDirty
  mutable bool worldDirty = true;
};

} // namespace eng
