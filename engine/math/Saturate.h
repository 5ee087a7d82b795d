#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {

// Int arithmetic that cannot wrap around: the exact result, clamped to the int32 range.
inline int32_t SaturateToInt(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

inline int32_t SaturatingAdd(int32_t a, int32_t b) { return SaturateToInt(int64_t{a} + b); }
inline int32_t SaturatingSub(int32_t a, int32_t b) { return SaturateToInt(int64_t{a} - b); }

}  // namespace engine
