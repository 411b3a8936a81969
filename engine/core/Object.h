#pragma once

#include <cstdint>
#include <type_traits>

namespace eng {

// Anything in a scene that other code may hold a handle to: game objects and components.
// Each object owns a slot in a process-wide table; the slot's generation changes when the object is
// deleted, so a handle taken earlier reads as empty instead of dangling.
class Object {
public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t Slot() const { return slot; }
  uint32_t Generation() const { return generation; }

  // The live object in a slot of the given generation, or null.
  static Object* Lookup(uint32_t slot, uint32_t generation);

protected:
  // Empties every handle to this object now, before its memory goes (an immediate destroy frees
  // the memory later, once no notification of it is still on the stack).
  void Invalidate();

private:
  uint32_t slot = 0; // 0 is never used, so a default handle is empty
  uint32_t generation = 0;
};

// A checked handle to an object. After the object is deleted every handle to it reads as empty;
// "if it still exists" in a game rule is exactly `if (ref)`.
template <typename T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object) {
      slot = object->Slot();
      generation = object->Generation();
    }
  }
  template <typename U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return static_cast<T*>(Object::Lookup(slot, generation)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  bool operator==(const Ref& other) const { return slot == other.slot && generation == other.generation; }
  bool operator==(const T* object) const { return Get() == object; }

  void Reset() { slot = generation = 0; }

private:
  uint32_t slot = 0;
  uint32_t generation = 0;
};

} // namespace eng
