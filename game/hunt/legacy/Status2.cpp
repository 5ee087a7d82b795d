#include "game/hunt/legacy/Status2.h"

#include "engine/physics/Rigidbody.h"
#include "engine/math/Saturate.h"
#include "game/hunt/legacy/LegacyMath.h"

namespace hunt {

void Status2::ApplyDamage(int damage, engine::Vector3) {
    if (hp <= 0) return;
    hp = engine::SaturatingSub(hp, damage);   // the older creatures take a negative blow as healing
    if (hp > 0) return;
    if (auto* self = Myself.Get()) legacy::CrossFadeIfPresent(self->GetComponent<engine::Animation>(), "death");
    if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic(true);
}

}  // namespace hunt
