#pragma once
#include <cstdint>

namespace Ondri {

// The stores a build is meant for.
enum class Market : int32_t { GooglePlay = 0, Amazon = 1, AppStore = 2 };

}  // namespace Ondri
