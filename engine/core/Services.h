#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

// The scene's answer to "who provides T?": a component offers itself for an interface when it wakes
// (Services::Provide<T>(this)) and is found by whoever asks (Services::Find<T>()). Entries are
// generation-checked handles, so a provider that is destroyed is simply no longer found; nothing has
// to be withdrawn by hand. A later provider replaces an earlier one while both live.
//
// Chosen over a search of the scene on every question because questions like "may the bow be used
// now?" are asked every frame, and over per-class tables of callbacks because those outlive the
// screens that fill them.
class Services {
public:
  template <typename T>
  static void Provide(T* provider) {
    Slot<T>() = provider;
    SlotGeneration<T>() = ResetGeneration();
  }
  // Withdraws provider if it is the one registered (a provider that switches itself off).
  template <typename T>
  static void Withdraw(const T* provider) {
    if (Find<T>() == provider)
      Slot<T>().Reset();
  }
  // The live provider of T, or null.
  template <typename T>
  static T* Find() {
    Ref<T>& slot = Slot<T>();
    if (SlotGeneration<T>() != ResetGeneration()) {
      slot.Reset();
      SlotGeneration<T>() = ResetGeneration();
    }
    return slot.Get();
  }

  // Forgets every provider (a fresh engine).
  static void Reset() { ++ResetGeneration(); }

private:
  template <typename T>
  static Ref<T>& Slot() {
    static Ref<T> slot;
    return slot;
  }
  template <typename T>
  static unsigned& SlotGeneration() {
    static unsigned seen = 0;
    return seen;
  }
  static unsigned& ResetGeneration() {
    static unsigned value = 0;
    return value;
  }
};

} // namespace eng
