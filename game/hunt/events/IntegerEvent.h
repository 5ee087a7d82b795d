#pragma once
#include <cstdint>

#include "engine/core/EventList.h"

namespace hunt {

// An event list bound in the scene that carries one 32-bit integer.
using IntegerEvent = engine::EventList<int32_t>;

}  // namespace hunt
