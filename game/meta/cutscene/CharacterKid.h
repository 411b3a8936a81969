#pragma once

#include "engine/core/Component.h"

// The marker every kid figure carries, so code can tell a kid from the monsters around it.
class CharacterKid : public eng::Component {
  ENG_TYPE(CharacterKid)
};
