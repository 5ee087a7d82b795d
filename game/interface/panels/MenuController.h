#pragma once
#include "engine/core/Behaviour.h"

namespace hunt {

// Marks the menu's root object.
class MenuController : public engine::Behaviour {
    ENGINE_TYPE(MenuController, engine::Behaviour)
};

}  // namespace hunt
