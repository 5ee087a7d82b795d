/*
 * Edits and reads the layer matrix, writing each change to both layers' rows so that either one
 * gives the same answer.
 */
#include "engine/physics/PhysicsLayers.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr const char* kBadLayer = "IgnoreLayerCollision: layer numbers must be between 0 and 31 (got {} and {})";
}

void PhysicsLayers::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) {
        Log::Error(fmt::format(kBadLayer, a, b));
        return;
    }
    auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
    // Ignoring 2 and 5 clears bit 5 of row 2 and bit 2 of row 5; doing it again changes nothing,
    // so version stays.
    const uint32_t beforeA = rows[ua], beforeB = rows[ub];
    if (ignore) {
        rows[ua] &= ~Group(b);
        rows[ub] &= ~Group(a);
    } else {
        rows[ua] |= Group(b);
        rows[ub] |= Group(a);
    }
    if (rows[ua] != beforeA || rows[ub] != beforeB) version++;
}

bool PhysicsLayers::GetIgnoreLayerCollision(int a, int b) const {
    if (!InRange(a) || !InRange(b)) return false;
    return (rows[static_cast<size_t>(a)] & Group(b)) == 0;
}

}  // namespace engine
