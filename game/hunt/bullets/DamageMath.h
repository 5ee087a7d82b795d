#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace hunt {

// A damage figure from floating point that data cannot push past the int range: it truncates
// toward zero, saturates at the ends and a NaN counts as 0.
inline int32_t DamageFromFloat(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace hunt
