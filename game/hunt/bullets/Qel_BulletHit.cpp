/*
 * Forwards a kit bullet's hit through onHit, to which a Qel_HitterMain above subscribes while
 * enabled; without subscribers the hit has no effect here.
 */
#include "game/hunt/bullets/Qel_BulletHit.h"

#include "game/hunt/bullets/Qel_HitterMain.h"

namespace hunt {

engine::GameObject* Qel_BulletHit::RootObject() const {
    auto* receiver = GetComponentInParent<Qel_HitterMain>();
    return receiver ? &receiver->gameObject() : nullptr;
}

void Qel_BulletHit::OnHit(const engine::RaycastHit& hit, engine::kits::KitBullet& bullet) {
    if (onHit.Count() > 0) onHit.Raise(*this, hit.point, bullet);
}

void Qel_BulletHit::OnHit(engine::Vector3, Bullet&) {}

}  // namespace hunt
