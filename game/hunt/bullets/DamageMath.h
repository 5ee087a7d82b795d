#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace hunt {

// Damage arithmetic that data cannot push past the int range: values truncate toward zero,
// saturate at the ends and a NaN counts as 0.
inline int32_t DamageFromFloat(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

inline int32_t SaturatingAdd(int32_t a, int32_t b) {
    return DamageFromFloat(static_cast<double>(static_cast<int64_t>(a) + static_cast<int64_t>(b)));
}

inline int32_t SaturatingSub(int32_t a, int32_t b) {
    return DamageFromFloat(static_cast<double>(static_cast<int64_t>(a) - static_cast<int64_t>(b)));
}

}  // namespace hunt
