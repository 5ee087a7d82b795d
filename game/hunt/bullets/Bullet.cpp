/*
 * Casts a ray forward each physics step until it finds something, then settles the hit once and
 * destroys the bullet. A collider with an AnimalHit receives the bullet and its velocity; other
 * colliders raise the bullet-drop event.
 */
#include "game/hunt/bullets/Bullet.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/hunt/bullets/AnimalHit.h"
#include "engine/math/Saturate.h"
#include "game/hunt/events/GlobalEvents.h"

namespace hunt {

namespace {
constexpr const char kNoEffect[] = "Bullet {} has no {}, no effect";
}  // namespace

void Bullet::SetOwner(GunBehaviour* gun) { ownerGun = gun; }
GunBehaviour* Bullet::owner() const { return ownerGun.Get(); }

int Bullet::Damage() const {
    auto* gun = ownerGun.Get();
    // The saturating sum keeps two large damage values from overflowing into a negative one.
    return gun ? engine::SaturatingAdd(damage, gun->GetDamage()) : damage;
}

void Bullet::OnEnable() {
    // Scheduled at once, so a bullet that meets nothing still goes away after lifeTime.
    engine::Destroy(&gameObject(), lifeTime);
    body = GetComponent<engine::Rigidbody>();
}

void Bullet::FixedUpdate() {
    if (hitDone) return;
    engine::RaycastHit found;
    if (!engine::Physics::Raycast(transform().position(), transform().forward(), found, forwardRayWidth, collisionMask))
        return;
    // The hit state is filled in before the zone or the event is called, so listeners reading
    // wasHit, hit or bulletHit see this hit.
    hitDone = true;
    lastHit = found;
    auto* collider = found.collider.Get();
    // Looks on the struck collider's own object only; a zone on a parent does not count.
    zone = collider ? collider->gameObject().GetComponent<AnimalHit>() : nullptr;
    if (auto* z = zone.Get()) {
        auto* rig = body.Get();
        z->OnHit(*this, rig ? rig->velocity() : engine::Vec::Zero);
        SpawnEffect(hitParticle, "hitParticle");
    } else {
        SpawnEffect(groundHitParticle, "groundHitParticle");
        GlobalEvents::OnBulletDrop(owner(), *this, found.point);
    }
    engine::Destroy(&gameObject());
}

void Bullet::SpawnEffect(const engine::Ref<engine::GameObject>& effect, const char* which) {
    auto* original = effect.Get();
    if (!original) {
        engine::Log::Warning(fmt::format(kNoEffect, gameObject().name, which));
        return;
    }
    if (auto* copy = engine::Instantiate(*original, lastHit.point, engine::Quat::Identity))
        copy->transform().forward(lastHit.normal);
}

}  // namespace hunt
