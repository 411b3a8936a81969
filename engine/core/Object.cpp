/*
 * Gives each object a slot in one shared table and takes it back on invalidation, so a slot and
 * generation pair finds the object only while it is valid.
 */
#include "engine/core/Object.h"

#include <vector>

namespace eng {

namespace {

struct SlotEntry {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// Objects are created and deleted on the main thread only.
struct SlotTable {
  std::vector<SlotEntry> entries{SlotEntry{}};
  std::vector<uint32_t> free;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

} // namespace

Object::Object() {
  SlotTable& table = Table();
  if (!table.free.empty()) {
    slot = table.free.back();
    table.free.pop_back();
  } else {
    slot = static_cast<uint32_t>(table.entries.size());
    table.entries.push_back({});
  }
  table.entries[slot].object = this;
  generation = table.entries[slot].generation;
}

Object::~Object() { Invalidate(); }

void Object::Invalidate() {
  // The destructor calls this again after an early invalidation; without the check the slot would
  // be freed twice.
  if (slot == 0)
    return;
  SlotTable& table = Table();
  SlotEntry& entry = table.entries[slot];
  entry.object = nullptr;
  // A handle taken at generation 1 stops matching at 2, even once the slot is reused.
  ++entry.generation;
  table.free.push_back(slot);
  slot = 0;
}

Object* Object::Lookup(uint32_t slot, uint32_t generation) {
  const SlotTable& table = Table();
  if (slot == 0 || slot >= table.entries.size())
    return nullptr;
  const SlotEntry& entry = table.entries[slot];
  return entry.generation == generation ? entry.object : nullptr;
}

} // namespace eng
