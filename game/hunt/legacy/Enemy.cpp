/*
 * Wanders between random points in world space, choosing a new one when a counter runs out,
 * whether or not the last was reached.
 */
#include "game/hunt/legacy/Enemy.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/hunt/legacy/LegacyMath.h"

namespace hunt {

void Enemy::Run() {
    if (auto* self = Myself.Get()) legacy::CrossFadeIfPresent(self->GetComponent<engine::Animation>(), "Run", 0.3f);
    if (timethink <= 0) {
        targetPosition.x = static_cast<float>(engine::Random::Range(-200, 200));
        targetPosition.z = static_cast<float>(engine::Random::Range(-200, 200));
        timethink = engine::Random::Range(100, 500);
    } else {
        // Counted in calls, not seconds: a draw of 300 lasts about 5 seconds at 60 frames per
        // second and 10 at 30.
        timethink -= 1;
    }
    targetPosition.y = transform().position().y;
    legacy::TurnAndMoveTowards(transform(), targetPosition, Speed, engine::Time::deltaTime());
}

}  // namespace hunt
