/*
 * Keeps each object's placement as local position, rotation and scale, and derives world values
 * from the parent chain. The local setters store a value and mark the subtree dirty; WorldMatrix
 * rebuilds the cached matrix on the next read, climbing to dirty parents first. World setters
 * convert their argument into parent space and end in the local setters, so invalidation has one
 * route. SetParent relinks both sides of the tree, while the remaining methods walk those links.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace eng {

void Transform::MarkDirty() {
  if (worldDirty)
    return; // children are already dirty too: a clean child never sits under a dirty parent
  worldDirty = true;
  for (Transform* child : children)
    child->MarkDirty();
}

void Transform::SetLocalPosition(const Vec3& position) {
  localPosition = position;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quat& rotation) {
  // Normalizing here keeps rounding from repeated quaternion products out of the matrix, where a
  // non-unit rotation would distort the shape.
  localRotation = glm::normalize(rotation);
  MarkDirty();
}

void Transform::SetLocalScale(const Vec3& scale) {
  localScale = scale;
  MarkDirty();
}

Vec3 Transform::LocalEulerAngles() const { return EulerFromQuat(localRotation); }
void Transform::SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

const Mat4& Transform::WorldMatrix() const {
  if (worldDirty) {
    Mat4 local = glm::translate(Mat4(1.f), localPosition) * glm::mat4_cast(localRotation) *
                 glm::scale(Mat4(1.f), localScale);
    // A point is scaled, then rotated, then moved, and the parent's matrix applies last. With
    // position (1,0,0), scale 2 and no rotation, local point (1,0,0) lands at 1 * 2 + 1 = 3 on x
    // in parent space. The recursion also cleans the parents, which MarkDirty's early return
    // relies on.
    world = parent ? parent->WorldMatrix() * local : local;
    worldDirty = false;
  }
  return world;
}

Vec3 Transform::Position() const { return Vec3(WorldMatrix()[3]); }

void Transform::SetPosition(const Vec3& position) {
  SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

// Multiplied up the chain rather than taken from the matrix, so scale never mixes into the result.
Quat Transform::Rotation() const { return parent ? parent->Rotation() * localRotation : localRotation; }

void Transform::SetRotation(const Quat& rotation) {
  // Solves parent * local = rotation for local, hence the inverse on the left.
  SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

Vec3 Transform::EulerAngles() const { return EulerFromQuat(Rotation()); }
void Transform::SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

// A plain per-axis product that ignores rotations between the levels, so it is exact only while
// the axes stay aligned.
Vec3 Transform::LossyScale() const { return parent ? parent->LossyScale() * localScale : localScale; }

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(WorldMatrix() * Vec4(local, 1.f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& worldPoint) const {
  return Vec3(glm::inverse(WorldMatrix()) * Vec4(worldPoint, 1.f));
}

Vec3 Transform::Right() const { return Rotation() * Vec3(1, 0, 0); }
Vec3 Transform::Up() const { return Rotation() * Vec3(0, 1, 0); }
Vec3 Transform::Forward() const { return Rotation() * Vec3(0, 0, 1); }

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent || newParent == this)
    return;
  if (newParent && newParent->IsChildOf(*this))
    return; // would make a loop
  // Read before relinking, because these getters and the active state depend on the old parent.
  const Vec3 worldPosition = Position();
  const Quat worldRotation = Rotation();
  const Vec3 worldScale = LossyScale();
  const bool wasActive = owner.ActiveInHierarchy();

  if (parent)
    std::erase(parent->children, this);
  parent = newParent;
  if (parent)
    parent->children.push_back(this);
  worldDirty = false; // force MarkDirty to walk the subtree
  MarkDirty();

  if (keepWorld) {
    const Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1.f);
    // Undoes the parent's scale per axis: world 6 under parent -2 gives 6 / 2 * -1 = -3, and -2 *
    // -3 is 6 again. A parent axis of 0 has sign 0, so the local scale becomes 0 instead of
    // infinite.
    localScale = worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale);
    SetRotation(worldRotation);
    SetPosition(worldPosition);
  }
  owner.OnParentChanged(wasActive);
}

Transform& Transform::Root() {
  Transform* root = this;
  while (root->parent)
    root = root->parent;
  return *root;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount())
    return nullptr;
  return children[static_cast<size_t>(index)];
}

int Transform::SiblingIndex() const {
  if (!parent)
    return 0;
  auto found = std::find(parent->children.begin(), parent->children.end(), this);
  return static_cast<int>(found - parent->children.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent)
    return;
  auto& siblings = parent->children;
  std::erase(siblings, this);
  // Clamped after the removal, so the index counts the list without this transform: moving A to 2
  // in A, B, C gives B, C, A. SetAsLastSibling passes 3 there and lands on 2 as well.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent)
    SetSiblingIndex(parent->ChildCount());
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* walk = this; walk; walk = walk->parent)
    if (walk == &other)
      return true;
  return false;
}

// Resolves one segment at a time: empty segments and "." stay put, ".." climbs, and climbing past
// the root gives null. An empty path returns this transform. Among children of equal name the
// first in sibling order wins, with no return to try the others.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (name.empty() || name == ".")
      continue;
    if (name == "..") {
      at = at->parent;
      if (!at)
        return nullptr;
      continue;
    }
    const Transform* next = nullptr;
    for (const Transform* child : at->children)
      if (child->owner.Name() == name) {
        next = child;
        break;
      }
    if (!next)
      return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

} // namespace eng
