#pragma once
#include <cstdint>

namespace hunt {

// The state a level event reports.
enum class LevelState : int32_t { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

}  // namespace hunt
