#pragma once

#include "game/persistence/StoredValue.h"

// One cached variable of a file store: its value and whether its file holds that value.
struct FileStorageVariable {
  StoredValue Value;  // may be null
  bool Saved = false; // true once the value was read from its file or handed to a write
};
