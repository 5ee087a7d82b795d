/*
 * Draws points in a box where radius and height are full extents, not half ones: 200 and 10 around
 * the origin give x and z within ±100 and y within ±5.
 */
#include "game/hunt/animals/BirdZone.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace hunt {

namespace {
// Reversed bounds are put in order before drawing.
float Between(float a, float b) { return engine::Random::Range(std::min(a, b), std::max(a, b)); }
}  // namespace

engine::Vector3 BirdZone::RandomPosition() {
    const engine::Vector3 c = CenterPosition();
    const float x = Between(c.x - radius / 2, c.x + radius / 2);
    const float y = Between(c.y + height / 2, c.y - height / 2);
    const float z = Between(c.z - radius / 2, c.z + radius / 2);
    return {x, y, z};
}

}  // namespace hunt
