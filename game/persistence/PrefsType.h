#pragma once

#include "engine/core/EnumNames.h"

// The start-up flags kept in the preference store as JSON text; a member's name is its key.
enum class PrefsType {
  Agreement = 0,         // bool, default false: the player accepted the agreement
  LeaveSessionEvent = 1, // kept for its key; nothing reads or writes it
  Intro = 2,             // bool: the intro was shown
};

ENG_ENUM_NAMES(PrefsType, Agreement, LeaveSessionEvent, Intro);
