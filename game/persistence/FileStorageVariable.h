#pragma once

#include "game/persistence/StoredValue.h"

// One cached variable of a file store: its value and whether its file holds that value.
struct FileStorageVariable {
  StoredValue Value;  // may be null
  bool Saved = false; // true once its file holds the value: read from it, or written without error
};
