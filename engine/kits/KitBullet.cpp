/*
 * Moves the bullet one fixed step at a time, casting a ray over the stretch ahead before moving,
 * so fast flight cannot skip thin colliders.
 */
#include "engine/kits/KitBullet.h"

#include "engine/core/Time.h"
#include "engine/kits/BulletHitReceiver.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine::kits {

void KitBullet::OnEnable() { Destroy(&gameObject(), lifeTime); }

void KitBullet::FixedUpdate() {
    if (done) return;
    // At speed 300 and a fixed step of 0.02 s the ray covers 6 units, exactly the distance moved
    // below.
    const float step = speed * Time::fixedDeltaTime();
    RaycastHit hit;
    if (Physics::Raycast(transform().position(), forward(), hit, step, hitMask)) {
        // Set before the receivers run, so no later step can report a second hit.
        done = true;
        if (auto* collider = hit.collider.Get())
            for (auto* receiver : collider->gameObject().GetComponents<BulletHitReceiver>()) receiver->OnHit(hit, *this);
        Destroy(&gameObject());
        return;
    }
    transform().position(transform().position() + forward() * step);
}

}  // namespace engine::kits
