#pragma once
#include <cstdint>

namespace hunt {

// The zone of a hit.
enum class HitType : int32_t { BODY = 0, HEAD = 1, LEG = 2, HAND = 3, DEFAULT = 4 };

}  // namespace hunt
