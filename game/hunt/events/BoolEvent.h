#pragma once
#include "engine/core/EventList.h"

namespace hunt {

// An event list bound in the scene that carries one bool.
using BoolEvent = engine::EventList<bool>;

}  // namespace hunt
