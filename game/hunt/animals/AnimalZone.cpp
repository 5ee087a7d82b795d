/*
 * Draws random points around a center and tells whether a transform is farther from it than the
 * radius. The center is read again at each call, so moving it moves the zone.
 */
#include "game/hunt/animals/AnimalZone.h"

#include <cmath>

#include "engine/core/Random.h"

namespace hunt {

engine::Vector3 AnimalZone::CenterPosition() const {
    auto* c = center.Get();
    return c ? c->position() : transform().position();
}

engine::Vector3 AnimalZone::RandomPosition() {
    const float r = std::fabs(radius);   // a negative size is read as its extent
    const engine::Vector3 c = CenterPosition();
    // Each axis is drawn separately, so the points fill a cube, not a sphere: a radius of 200
    // gives offsets from -200 to 200 on each axis.
    const float x = engine::Random::Range(-r, r);
    const float y = engine::Random::Range(-r, r);
    const float z = engine::Random::Range(-r, r);
    return c + engine::Vector3{x, y, z};
}

bool AnimalZone::IsOutOfZone(const engine::Transform& t) const {
    return engine::Vec::Distance(t.position(), CenterPosition()) > radius;
}

}  // namespace hunt
